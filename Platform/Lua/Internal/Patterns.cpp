/*
 * Matches Lua patterns by backtracking and builds four string functions on that. An entry function
 * reads its arguments from the Lua stack, tries `Matcher::MatchFrom` at one start after another,
 * and turns the returned end pointer and the captures into results. `Match` follows the pattern in
 * a loop and recurses, through the expand and capture helpers, where a choice may have to be
 * undone. Steps gather in the matcher, so an entry function calls `Flush` when its search is over.
 * Subject and pattern are raw pointers, so their strings must stay on the stack or in an upvalue.
 */
#include "Platform/Lua/Internal/Interpreter.h"
#include "Platform/Lua/Internal/LibraryWork.h"

#include <lualib.h>

#include <cstring>

// Lua's patterns, as the language defines them, with their work counted. A pattern can take time that grows with a
// power of the subject's length, all within one call, where the interpreter's own count cannot see it.
namespace ZEVO::Platform::Lua {
namespace {

constexpr char Escape = '%';
constexpr int MaxCaptures = 32;
// These two marks are stored in `Capture::Length`. They are negative so that no real length, which
// is 0 or more, can be mistaken for them.
constexpr std::ptrdiff_t CaptureUnfinished = -1;
constexpr std::ptrdiff_t CapturePosition = -2;
/// How deep matching may recurse, as in Lua.
constexpr int MaxDepth = 200;
/// Steps are charged in batches, so that counting costs little.
constexpr std::int64_t StepBatch = 1024;

// Character classes of the "C" locale, whatever the process's locale is, so that matching is alike everywhere.
bool IsUpper(int c)
{
    return c >= 'A' && c <= 'Z';
}
bool IsLower(int c)
{
    return c >= 'a' && c <= 'z';
}
bool IsAlpha(int c)
{
    return IsUpper(c) || IsLower(c);
}
bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}
bool IsAlnum(int c)
{
    return IsAlpha(c) || IsDigit(c);
}
bool IsGraph(int c)
{
    return c > ' ' && c < 0x7F;
}

// An upper-case `kind` is looked up as its lower-case letter and the answer is inverted at the
// end: for "%D" and '7', `IsDigit` gives true and the result is false. A `kind` that names no
// class returns early, without inversion, and stands for itself, so "%." matches just a dot.
bool MatchClass(int c, int kind)
{
    bool result = false;
    switch (IsUpper(kind) ? kind - 'A' + 'a' : kind) {
    case 'a':
        result = IsAlpha(c);
        break;
    case 'c':
        result = c < ' ' || c == 0x7F;
        break;
    case 'd':
        result = IsDigit(c);
        break;
    case 'g':
        result = IsGraph(c);
        break;
    case 'l':
        result = IsLower(c);
        break;
    case 'p':
        result = IsGraph(c) && !IsAlnum(c);
        break;
    case 's':
        result = c == ' ' || (c >= '\t' && c <= '\r');
        break;
    case 'u':
        result = IsUpper(c);
        break;
    case 'w':
        result = IsAlnum(c);
        break;
    case 'x':
        result = IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        break;
    case 'z':
        result = c == 0;
        break;
    default:
        return kind == c;
    }
    return IsUpper(kind) ? !result : result;
}

// Goes through `unsigned char` so that bytes from 0x80 up are 128 to 255 rather than negative
// where `char` is signed. The range comparisons in `MatchSet` rely on this.
int Byte(const char* at)
{
    return static_cast<unsigned char>(*at);
}

/// The state of one match: the subject, the pattern and the captures. Lua's strings end in a null byte, which this
/// reads where Lua's own matcher does.
class Matcher {
public:
    // `pattern` comes without the '^' that anchors it, where the caller gives that meaning. Its
    // start is not kept, since `MatchFrom` is handed it on each attempt; both ends are kept as
    // pointers, so null bytes inside either text are ordinary characters.
    Matcher(lua_State* thread, std::string_view source, std::string_view pattern)
        : Thread(thread), SourceBegin(source.data()), SourceEnd(source.data() + source.size()),
          PatternEnd(pattern.data() + pattern.size())
    {}
    Matcher(const Matcher&) = delete;

    // Gives the end of the match that starts exactly at `source`, or null. Resetting `Level` drops
    // the captures of the attempt before; the uncharged steps are kept, so they add up over all
    // start places.
    const char* MatchFrom(const char* source, const char* pattern)
    {
        Level = 0;
        return Match(source, pattern);
    }

    /// Pushes capture `index`, or the whole match when there are none.
    void PushCapture(int index, const char* start, const char* end)
    {
        const char* capture = nullptr;
        const std::ptrdiff_t length = GetCapture(index, start, end, &capture);
        if (length != CapturePosition)
            lua_pushlstring(Thread, capture, static_cast<std::size_t>(length));
    }

    /// Without `start`, no match stands in for missing captures.
    int PushCaptures(const char* start, const char* end)
    {
        // With no captures the whole match counts as one value, as `match` and `gmatch` need.
        // `find` passes null for `start`, since it has already pushed the two positions and must
        // add nothing more.
        const int count = Level == 0 && start ? 1 : Level;
        luaL_checkstack(Thread, count, "too many captures");
        for (int i = 0; i < count; ++i)
            PushCapture(i, start, end);
        return count;
    }

    /// Gives the length of capture `index` and points `capture` at it; a position capture is pushed and gives
    /// `CapturePosition`.
    std::ptrdiff_t GetCapture(int index, const char* start, const char* end, const char** capture)
    {
        // Index 0 without captures means the whole match, so "%1" in a replacement works for a
        // pattern that has no parentheses. A higher index has nothing to stand for and raises an
        // error.
        if (index >= Level) {
            if (index != 0)
                luaL_error(Thread, "invalid capture index %%%d", index + 1);
            *capture = start;
            return end - start;
        }
        const std::ptrdiff_t length = Captures[index].Length;
        *capture = Captures[index].Init;
        // A '(' that was never closed still carries its mark when the pattern has run out, so "(a"
        // raises its error here, once its captures are read. Positions count from 1: a "()"
        // reached at offset 2 pushes 3.
        if (length == CaptureUnfinished)
            luaL_error(Thread, "unfinished capture");
        else if (length == CapturePosition)
            lua_pushinteger(Thread, Captures[index].Init - SourceBegin + 1);
        return length;
    }

    void Step(std::int64_t steps = 1)
    {
        // `steps` can be more than one, when a whole stretch of bytes is handled at once. Anything
        // below a full batch stays in `m_steps` until the caller's own `Flush`.
        m_steps += steps;
        if (m_steps >= StepBatch)
            Flush();
    }

    /// Charges the steps not yet charged.
    void Flush() { Interpreter::Of(Thread).Charge(Thread, std::exchange(m_steps, 0)); }

    /// A `gmatch` iterator may be called from another coroutine than the one that made it.
    lua_State* Thread;
    // The start of the whole subject, not of the search. Position captures are counted from here,
    // and "%f" looks at the byte before a later start place instead of treating that place as the
    // beginning.
    const char* const SourceBegin;
    const char* const SourceEnd;
    const char* const PatternEnd;

private:
    char PatternAt(const char* p) const { return p < PatternEnd ? *p : '\0'; }

    // Gives the place just after the single class at `p`, where a repetition character may stand:
    // 1 further for "a", 2 for "%d", 5 for "[a-z]". Malformed classes raise their errors here,
    // before `SingleMatch` reads the class.
    const char* ClassEnd(const char* p) const
    {
        switch (*p++) {
        case Escape:
            if (p == PatternEnd)
                luaL_error(Thread, "malformed pattern (ends with '%%')");
            return p + 1;
        case '[':
            if (PatternAt(p) == '^')
                ++p;
            // Look for a ']'; the first character of the set may be one.
            do {
                if (p == PatternEnd)
                    luaL_error(Thread, "malformed pattern (missing ']')");
                // The character after '%' is skipped unseen, so the ']' in "[%]]" does not end the
                // set. At the pattern's end `PatternAt` gives a null byte, which sends the loop
                // round once more to the error above.
                if (*(p++) == Escape && p < PatternEnd)
                    ++p;
            } while (PatternAt(p) != ']');
            return p + 1;
        default:
            return p;
        }
    }

    /// `p` is at the '[' of a set, and `end` at its ']'.
    static bool MatchSet(int c, const char* p, const char* end)
    {
        // `found` is the answer for a character that the set lists, and its opposite the answer
        // for one it does not. For "[^0-9]" it is false: '5' falls in the range and gives false,
        // 'x' runs off the end and gives true.
        bool found = true;
        if (*(p + 1) == '^') {
            found = false;
            ++p;
        }
        while (++p < end) {
            if (*p == Escape) {
                ++p;
                if (MatchClass(c, Byte(p)))
                    return found;
            } else if (*(p + 1) == '-' && p + 2 < end) {
                // A '-' makes a range just when a character follows it inside the set. In "[a-]"
                // the place `p + 2` is already `end`, so 'a' and '-' are each compared as
                // themselves.
                p += 2;
                if (Byte(p - 2) <= c && c <= Byte(p))
                    return found;
            } else if (Byte(p) == c) {
                return found;
            }
        }
        return !found;
    }

    // Tests one subject character against the class from `p` up to `end`. The end of the subject
    // matches nothing, not even '.', and this is what stops the loops of `MaxExpand` and
    // `MinExpand`. The step is counted before that test, so failed tries are charged too.
    bool SingleMatch(const char* s, const char* p, const char* end)
    {
        Step();
        if (s >= SourceEnd)
            return false;
        const int c = Byte(s);
        switch (*p) {
        case '.':
            return true;
        case Escape:
            return MatchClass(c, Byte(p + 1));
        case '[':
            return MatchSet(c, p, end - 1);
        default:
            return Byte(p) == c;
        }
    }

    // `p` is at the two delimiters after "%b". For "%b()" on "(a(b)c)d" the depth goes 1, 2, 1, 0
    // and the result points at 'd'. The closing character is tested first, so when both delimiters
    // are the same the next one ends the match instead of nesting deeper.
    const char* MatchBalance(const char* s, const char* p)
    {
        if (p >= PatternEnd - 1)
            luaL_error(Thread, "malformed pattern (missing arguments to '%%b')");
        if (s >= SourceEnd || *s != *p)
            return nullptr;
        const char open = *p;
        const char close = *(p + 1);
        int depth = 1;
        while (++s < SourceEnd) {
            Step();
            if (*s == close) {
                if (--depth == 0)
                    return s + 1;
            } else if (*s == open) {
                ++depth;
            }
        }
        return nullptr;
    }

    // Counts how often the class matches in a row, then gives back one at a time until the rest of
    // the pattern fits; `end + 1` skips the repetition character. For "a*ab" on "aaab" it counts
    // 3, fails on "ab" there, and succeeds with 2.
    const char* MaxExpand(const char* s, const char* p, const char* end)
    {
        std::ptrdiff_t count = 0;
        while (SingleMatch(s + count, p, end))
            ++count;
        // Tries the longest repetition first.
        for (; count >= 0; --count) {
            if (const char* const result = Match(s + count, end + 1))
                return result;
        }
        return nullptr;
    }

    // Tries the rest of the pattern before taking another character, so the shortest repetition
    // wins: "a-b" on "aab" tries 'b' at offsets 0 and 1 and succeeds at 2.
    const char* MinExpand(const char* s, const char* p, const char* end)
    {
        for (;;) {
            if (const char* const result = Match(s, end + 1))
                return result;
            if (!SingleMatch(s, p, end))
                return nullptr;
            ++s;
        }
    }

    // Opens a capture and matches the rest of the pattern inside this call, so that a failure can
    // take the capture away again before another choice is tried. `what` is the mark to store; a
    // position capture is complete at once and needs no closing.
    const char* StartCapture(const char* s, const char* p, std::ptrdiff_t what)
    {
        if (Level >= MaxCaptures)
            luaL_error(Thread, "too many captures");
        Captures[Level] = {s, what};
        ++Level;
        const char* const result = Match(s, p);
        if (!result)
            --Level;
        return result;
    }

    // Closes the innermost open capture for as long as the rest matches. On failure it is opened
    // again, because a shorter or longer repetition inside it may close it elsewhere: "(a*)ab" on
    // "aaab" first closes with length 3, then with 2.
    const char* EndCapture(const char* s, const char* p)
    {
        const int open = CaptureToClose();
        Captures[open].Length = s - Captures[open].Init;
        const char* const result = Match(s, p);
        if (!result)
            Captures[open].Length = CaptureUnfinished;
        return result;
    }

    int CaptureToClose() const
    {
        // Goes from the newest capture down, so in "((a)b)" the first ')' closes index 1 and the
        // second index 0. Finished and position captures are passed over.
        for (int level = Level - 1; level >= 0; --level) {
            if (Captures[level].Length == CaptureUnfinished)
                return level;
        }
        return luaL_error(Thread, "invalid pattern capture");
    }

    const char* MatchCapture(const char* s, int digit)
    {
        // '1' is index 0. "%0" becomes -1 and is refused in a pattern, and so is a capture that is
        // still open, as in "(a%1)".
        const int index = digit - '1';
        if (index < 0 || index >= Level || Captures[index].Length == CaptureUnfinished)
            luaL_error(Thread, "invalid capture index %%%d", index + 1);
        const auto length = static_cast<std::size_t>(Captures[index].Length);
        Step(static_cast<std::int64_t>(length / BytesPerInstruction));
        if (static_cast<std::size_t>(SourceEnd - s) >= length && std::memcmp(Captures[index].Init, s, length) == 0)
            return s + length;
        return nullptr;
    }

    // Gives the end of the match of `p` at `s`, or null. Items with a single outcome advance `s`
    // and `p` in the loop, so a long literal pattern costs no depth; a choice recurses with the
    // rest of the pattern.
    const char* Match(const char* s, const char* p)
    {
        if (m_depth-- == 0)
            luaL_error(Thread, "pattern too complex");
        // Gives the level back on each way out of the function, so `m_depth` measures the current
        // nesting and not the number of calls made.
        struct Depth {
            int& Left;
            ~Depth() { ++Left; }
        } const depth{m_depth};

        // `s` turns null when `MatchBalance` or `MatchCapture` fails. The loop then ends, and the
        // null is returned as the failure.
        while (s && p != PatternEnd) {
            Step();
            switch (*p) {
            case '(':
                return *(p + 1) == ')' ? StartCapture(s, p + 2, CapturePosition)
                                       : StartCapture(s, p + 1, CaptureUnfinished);
            case ')':
                return EndCapture(s, p + 1);
            case '$':
                // A '$' is an anchor just at the very end of the pattern; elsewhere, as in "a$b",
                // it goes on below as an ordinary character.
                if (p + 1 == PatternEnd)
                    return s == SourceEnd ? s : nullptr;
                break;
            case Escape:
                switch (PatternAt(p + 1)) {
                case 'b':
                    s = MatchBalance(s, p + 2);
                    p += 4;
                    continue;
                case 'f': {
                    p += 2;
                    if (PatternAt(p) != '[')
                        luaL_error(Thread, "missing '[' after '%%f' in pattern");
                    const char* const end = ClassEnd(p);
                    // Both ends of the subject count as a null byte, so "%f[%w]" can match at the
                    // first letter of "the" and "%f[%W]" after its last. The frontier takes no
                    // character: `s` stays and just `p` moves on.
                    const int previous = s == SourceBegin ? '\0' : Byte(s - 1);
                    const int current = s < SourceEnd ? Byte(s) : '\0';
                    if (MatchSet(previous, p, end - 1) || !MatchSet(current, p, end - 1))
                        return nullptr;
                    p = end;
                    continue;
                }
                case '0':
                case '1':
                case '2':
                case '3':
                case '4':
                case '5':
                case '6':
                case '7':
                case '8':
                case '9':
                    s = MatchCapture(s, Byte(p + 1));
                    p += 2;
                    continue;
                default:
                    break;
                }
                break;
            default:
                break;
            }

            // A single character class, perhaps followed by a repetition.
            const char* const end = ClassEnd(p);
            const char repetition = PatternAt(end);
            if (!SingleMatch(s, p, end)) {
                // '+' is not in this list, since it needs at least one match. The other three go
                // on behind the repetition character with `s` unmoved.
                if (repetition != '*' && repetition != '?' && repetition != '-')
                    return nullptr;
                // It accepts no repetition.
                p = end + 1;
                continue;
            }
            switch (repetition) {
            case '?':
                // Taking the character is tried first; if the rest then fails, the loop goes on as
                // though it had not been there.
                if (const char* const result = Match(s + 1, end + 1))
                    return result;
                p = end + 1;
                continue;
            case '+':
                // The first character has already matched, so expansion starts behind it and
                // cannot give it back.
                return MaxExpand(s + 1, p, end);
            case '*':
                return MaxExpand(s, p, end);
            case '-':
                return MinExpand(s, p, end);
            default:
                ++s;
                p = end;
                continue;
            }
        }
        return s;
    }

    // `Init` is where the capture began in the subject. `Length` is its size in bytes or one of
    // the two negative marks. Entries from `Level` upward are stale and must not be read.
    struct Capture {
        const char* Init;
        std::ptrdiff_t Length;
    };
    Capture Captures[MaxCaptures]{};
    int Level = 0;
    int m_depth = MaxDepth;
    std::int64_t m_steps = 0;
};

// A number argument is turned into a string in its own stack slot, so the view lasts while that
// slot is left alone. Other types raise an argument error.
std::string_view CheckedText(lua_State* thread, int index)
{
    std::size_t length = 0;
    const char* const text = luaL_checklstring(thread, index, &length);
    return {text, length};
}

/// Lua's start position: negative counts from the end, and 0 or too far back is the first byte.
std::size_t StartOf(lua_Integer position, std::size_t length)
{
    // May lie beyond the text, so the callers compare it with the length themselves.
    if (position > 0)
        return static_cast<std::size_t>(position);
    if (position == 0 || position < -static_cast<lua_Integer>(length))
        return 1;
    // The unsigned sum wraps round to the right place: for length 5 and position -2 it gives 4,
    // the second byte from the end.
    return length + static_cast<std::size_t>(position) + 1;
}

// A pattern without these characters means just its own text, so `find` can skip the matcher. ')'
// and ']' are not in the list, so "a]" is searched for plainly too.
bool HasNoSpecials(std::string_view pattern)
{
    return pattern.find_first_of(std::string_view("^$*+?.([%-")) == std::string_view::npos;
}

/// Finds `needle` in `haystack` byte for byte, charging what it compares.
const char* FindPlain(Matcher& matcher, std::string_view haystack, std::string_view needle)
{
    if (needle.empty())
        return haystack.data();
    Interpreter& interpreter = Interpreter::Of(matcher.Thread);
    const char* at = haystack.data();
    const char* const end = haystack.data() + haystack.size();
    while (static_cast<std::size_t>(end - at) >= needle.size()) {
        // Counts the places where the whole needle still fits: 10 bytes left and a needle of 3
        // give 8. Searching just those for the first byte keeps the comparison below inside the
        // haystack.
        const std::size_t room = static_cast<std::size_t>(end - at) - needle.size() + 1;
        const void* const first = std::memchr(at, needle[0], room);
        const char* const found = first ? static_cast<const char*>(first) : at + room;
        interpreter.ChargeBytes(matcher.Thread, static_cast<std::size_t>(found - at) + (first ? needle.size() : 0));
        if (!first)
            return nullptr;
        if (std::memcmp(found + 1, needle.data() + 1, needle.size() - 1) == 0)
            return found;
        at = found + 1;
    }
    return nullptr;
}

int FindOrMatch(lua_State* thread, bool find)
{
    const std::string_view source = CheckedText(thread, 1);
    std::string_view pattern = CheckedText(thread, 2);
    const std::size_t start = StartOf(luaL_optinteger(thread, 3, 1), source.size()) - 1;
    // A start equal to the size is allowed, since an empty match can stand behind the last byte:
    // `find("abc", "", 4)` gives 4 and 3.
    if (start > source.size()) {
        luaL_pushfail(thread);
        return 1;
    }
    if (find && (lua_toboolean(thread, 4) || HasNoSpecials(pattern))) {
        Matcher matcher(thread, source, pattern);
        if (const char* const found = FindPlain(matcher, source.substr(start), pattern)) {
            lua_pushinteger(thread, found - source.data() + 1);
            lua_pushinteger(thread, static_cast<lua_Integer>(found - source.data() + pattern.size()));
            return 2;
        }
        luaL_pushfail(thread);
        return 1;
    }
    const bool anchored = !pattern.empty() && pattern[0] == '^';
    if (anchored)
        pattern.remove_prefix(1);
    Matcher matcher(thread, source, pattern);
    const char* from = source.data() + start;
    do {
        // The end pointer is one past the match, which as an offset equals the position of its
        // last byte counted from 1. For "l+" in "hello" the offsets 2 and 4 become 3 and 4.
        if (const char* const end = matcher.MatchFrom(from, pattern.data())) {
            matcher.Flush();
            if (!find)
                return matcher.PushCaptures(from, end);
            lua_pushinteger(thread, from - source.data() + 1);
            lua_pushinteger(thread, end - source.data());
            return matcher.PushCaptures(nullptr, nullptr) + 2;
        }
    } while (from++ < matcher.SourceEnd && !anchored);
    matcher.Flush();
    luaL_pushfail(thread);
    return 1;
}

int Find(lua_State* thread)
{
    return FindOrMatch(thread, true);
}

int MatchFirst(lua_State* thread)
{
    return FindOrMatch(thread, false);
}

/// What `gmatch`'s iterator keeps between calls; the subject and the pattern are its other upvalues.
struct GlobalMatch {
    Matcher State;
    const char* Next;
    const char* Pattern;
    const char* LastMatch;
};

// A match that ends where the last one did is skipped, or an empty match would be given again and
// again. For "a*" on "baab" the results are "", "aa" and "". Once nothing is left it returns no
// values, which ends a `for` loop.
int StepGlobalMatch(lua_State* thread)
{
    auto& walk = *static_cast<GlobalMatch*>(lua_touserdata(thread, lua_upvalueindex(3)));
    walk.State.Thread = thread;
    for (const char* from = walk.Next; from <= walk.State.SourceEnd; ++from) {
        const char* const end = walk.State.MatchFrom(from, walk.Pattern);
        if (end && end != walk.LastMatch) {
            walk.State.Flush();
            walk.Next = walk.LastMatch = end;
            return walk.State.PushCaptures(from, end);
        }
    }
    walk.State.Flush();
    return 0;
}

int GlobalMatchOf(lua_State* thread)
{
    const std::string_view source = CheckedText(thread, 1);
    const std::string_view pattern = CheckedText(thread, 2);
    std::size_t start = StartOf(luaL_optinteger(thread, 3, 1), source.size()) - 1;
    // Leaves just subject and pattern, so that with the block below they become upvalues 1, 2 and
    // 3 in that order. The iterator finds its state at 3, and the first two keep alive the strings
    // that it points into.
    lua_settop(thread, 2);
    void* const memory = lua_newuserdatauv(thread, sizeof(GlobalMatch), 0);
    // One past the subject's end, so the iterator's loop does not run at all, whereas a start
    // equal to the size still allows an empty match.
    if (start > source.size())
        start = source.size() + 1;
    // Trivially destructible, so Lua may drop it without a finaliser.
    static_assert(std::is_trivially_destructible_v<Matcher>);
    auto* const walk = new (memory) GlobalMatch{.State = {thread, source, pattern}};
    walk->Next = source.data() + start;
    // A leading '^' is left in place, and `Match` has no case for it, so here it matches the
    // character itself.
    walk->Pattern = pattern.data();
    walk->LastMatch = nullptr;
    lua_pushcclosure(thread, StepGlobalMatch, 3);
    return 1;
}

/// Adds a replacement text, with its "%0" to "%9" and "%%".
void AddReplacementText(Matcher& matcher, luaL_Buffer& buffer, const char* start, const char* end)
{
    lua_State* const thread = matcher.Thread;
    std::size_t length = 0;
    const char* text = lua_tolstring(thread, 3, &length);
    matcher.Step(static_cast<std::int64_t>(length / BytesPerInstruction));
    // Copies the text before each '%', then what the escape stands for. In "<%1>" the '%' is at
    // offset 1, so 3 of the 4 bytes are used up and ">" remains. A '%' at the very end is followed
    // by the string's null byte and raises the error.
    while (const char* escape = static_cast<const char*>(std::memchr(text, Escape, length))) {
        luaL_addlstring(&buffer, text, static_cast<std::size_t>(escape - text));
        ++escape;
        if (*escape == Escape) {
            luaL_addchar(&buffer, *escape);
        } else if (*escape == '0') {
            luaL_addlstring(&buffer, start, static_cast<std::size_t>(end - start));
        } else if (IsDigit(Byte(escape))) {
            const char* capture = nullptr;
            const std::ptrdiff_t captured = matcher.GetCapture(*escape - '1', start, end, &capture);
            // `GetCapture` has pushed the position as a number, and `luaL_addvalue` takes it off
            // the stack again.
            if (captured == CapturePosition)
                luaL_addvalue(&buffer);
            else
                luaL_addlstring(&buffer, capture, static_cast<std::size_t>(captured));
        } else {
            luaL_error(thread, "invalid use of '%c' in replacement string", Escape);
        }
        length -= static_cast<std::size_t>(escape + 1 - text);
        text = escape + 1;
    }
    luaL_addlstring(&buffer, text, length);
}

/// Gives whether the match was replaced by something other than itself.
bool AddReplacement(Matcher& matcher, luaL_Buffer& buffer, const char* start, const char* end, int kind)
{
    lua_State* const thread = matcher.Thread;
    switch (kind) {
    case LUA_TFUNCTION: {
        lua_pushvalue(thread, 3);
        const int count = matcher.PushCaptures(start, end);
        lua_call(thread, count, 1);
        break;
    }
    case LUA_TTABLE:
        // The first capture, or the whole match without captures, is the key. `lua_gettable`
        // honours an `__index` metamethod.
        matcher.PushCapture(0, start, end);
        lua_gettable(thread, 3);
        break;
    default:
        AddReplacementText(matcher, buffer, start, end);
        return true;
    }
    // False or nil keeps the matched text. The value is popped before text is added, because the
    // buffer may keep an item of its own on top of the stack.
    if (!lua_toboolean(thread, -1)) {
        lua_pop(thread, 1);
        luaL_addlstring(&buffer, start, static_cast<std::size_t>(end - start));
        return false;
    }
    if (!lua_isstring(thread, -1))
        return luaL_error(thread, "invalid replacement value (a %s)", luaL_typename(thread, -1));
    luaL_addvalue(&buffer);
    return true;
}

int Substitute(lua_State* thread)
{
    const std::string_view source = CheckedText(thread, 1);
    std::string_view pattern = CheckedText(thread, 2);
    const int kind = lua_type(thread, 3);
    // The default is the largest number of matches possible, one at each byte and one at the end:
    // an empty pattern on "abc" matches 4 times. Zero or a negative limit replaces nothing.
    const lua_Integer most = luaL_optinteger(thread, 4, static_cast<lua_Integer>(source.size()) + 1);
    luaL_argexpected(thread, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE,
                     3, "string/function/table");
    const bool anchored = !pattern.empty() && pattern[0] == '^';
    if (anchored)
        pattern.remove_prefix(1);
    luaL_Buffer buffer;
    luaL_buffinit(thread, &buffer);
    Matcher matcher(thread, source, pattern);
    const char* from = source.data();
    const char* lastMatch = nullptr;
    lua_Integer count = 0;
    bool changed = false;
    while (count < most) {
        const char* const end = matcher.MatchFrom(from, pattern.data());
        // An empty match at the end of the last one is refused, and one character is copied
        // instead, so the loop always moves on. With "" replaced by "-", "abc" becomes "-a-b-c-".
        if (end && end != lastMatch) {
            ++count;
            changed = AddReplacement(matcher, buffer, from, end, kind) || changed;
            from = lastMatch = end;
        } else if (from < matcher.SourceEnd) {
            luaL_addchar(&buffer, *from++);
        } else {
            break;
        }
        if (anchored)
            break;
    }
    matcher.Flush();
    // The buffer would hold the same text as the subject, so the subject itself is returned and no
    // new string is made. `count` still includes matches whose replacement was false or nil.
    if (!changed) {
        lua_pushvalue(thread, 1);
    } else {
        luaL_addlstring(&buffer, from, static_cast<std::size_t>(matcher.SourceEnd - from));
        luaL_pushresult(&buffer);
    }
    lua_pushinteger(thread, count);
    return 2;
}

} // namespace

void InstallPatternFunctions(lua_State* state)
{
    // The string library must already be open, since its table is changed in place. Method calls
    // such as `s:find(...)` look in this same table and so reach the new functions too.
    lua_getglobal(state, LUA_STRLIBNAME);
    const luaL_Reg functions[] = {
        {"find", Find}, {"match", MatchFirst}, {"gmatch", GlobalMatchOf}, {"gsub", Substitute}, {nullptr, nullptr}};
    luaL_setfuncs(state, functions, 0);
    lua_pop(state, 1);
}

} // namespace ZEVO::Platform::Lua
