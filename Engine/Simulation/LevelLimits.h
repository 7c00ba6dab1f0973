#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// What a level may make the engine hold or do, apart from its scripts' own memory and work (Platform/Lua/Limits.h, with
// the level's numbers in Engine/Scripting/Runtime/ScriptingEngine.h). Each limit is a count, never a time or a number
// of bytes of the heap, so that a level meets it at the same call on every machine, in every build and in every replay,
// and both players of a match agree. Each is far beyond what a real level holds, and low enough that a level that
// reaches all of them stays well under 2 GB.
namespace ZEVO::Engine::Simulation {

/// Units of every kind that the game holds at once: units, missiles and simple units, alive, dying or being removed.
/// The sample levels hold at most about 200. A unit costs about 14 KB headless and 18 KB with its actor drawn
/// (measured with 20,000 and 100,000 units), so this many take about 0.4 GB.
inline constexpr std::int32_t MaxUnits = 20'000;

/// Entities of the game's world at once: the units above, and regions, timers, persistent effects, forces and what
/// else the rules keep as entities. The sample levels hold at most a few hundred; an entity that is no unit costs well
/// under a kilobyte.
inline constexpr std::int32_t MaxEntities = 100'000;

/// Triggers and callbacks that the scripts of one side hold registered at once: those of every event, timer and wait,
/// the update and destroy callbacks, the callbacks that wait for the host's answer, the delayed calls until they run
/// (the simulation's in its own frames, never in the rendered ones) and those of UI frames. Each holds a Lua function,
/// which the scripts' byte budget counts, but costs the engine several times more (about 0.3 KB): without this, a loop
/// that registers one trigger again and again took 1.5 GB before the byte budget stopped it. The sample levels register
/// fewer than 20; a level that registers five triggers on each of `MaxUnits` units holds this many.
inline constexpr std::size_t MaxRegistrations = 100'000;

/// UI frames that the UI of one side holds at once, made by its scripts or from its XML templates. A HUD of the sample
/// levels holds about 200; a frame costs about 3 KB, and with no limit a loop of `CreateFrame` took 5.8 GB. A list
/// frame makes frames only for the items in sight, so even a long list stays far below this. The frames' texts count
/// too, each `UiTextBytesPerEntry` of them as one more frame.
inline constexpr int MaxUiFrames = 20'000;

/// Text that scripts hand to the HUD or to their UI frames to show: each this many bytes of it, counted as given, count
/// as one more entry of the store that shows it (frames, floating texts, unit labels and speech bubbles), and a real
/// label of a few words counts for nothing. Laid out, a character costs about 0.1 KB with a window or without (its
/// glyph, style and place; the canvas draws its vertices in pieces of a bounded size). At `MaxUiFrames` a side's frames
/// hold at most 640 KB of text: at the limit, 570 frames of a 1,100-byte text all on screen peaked at 142 MB without a
/// window and 386 MB in one (of which 330 MB is the game drawn without them), and about 19,800 frames of a 25-byte text
/// at 151 MB and 435 MB. The text as given is counted, never its layout, which depends on the machine's fonts and
/// screen; a translated text counts its longest in any language.
inline constexpr std::size_t UiTextBytesPerEntry = 32;

/// The entries that `UiTextBytesPerEntry` adds for `bytes` of shown text.
constexpr std::size_t EntriesOfUiText(std::size_t bytes)
{
    return bytes / UiTextBytesPerEntry;
}

/// Waves that the level's scripts add (`AddSpawnWave`), and the parts of those waves, all of them together: each group,
/// each group that a group waits for and each initial behaviour is one part. A wave is kept for the whole level, and a
/// group costs the engine about 1 KB with the one-unit spawn group that it may make; the parts are counted, not only
/// the waves, since one table of groups can be handed to every call. The sample levels have 5 waves of a few groups
/// each, and a level of a hundred waves is long; with no limit a loop of `AddSpawnWave` took 542 MB within 150 frames
/// and climbed on. At both limits the waves take about 0.1 GB.
inline constexpr int MaxScriptWaves = 10'000;
inline constexpr int MaxScriptWaveParts = 100'000;

/// Spawn groups and spawn patterns that the level's scripts register (`RegisterSpawnGroup`, `RegisterSpawnPattern`),
/// each unit of a group counted as one more. They are kept for the whole level, under names that must differ. The
/// sample levels define 2 patterns and no group of their own.
inline constexpr int MaxScriptSpawnDefinitions = 100'000;

/// Text that scripts hand to the engine to keep (names, keys, filters): each whole KiB of it, counted in the bytes of
/// the script's strings as given, counts as one more entry of the store that keeps it, under that store's limit above
/// or below. An entry costs the engine about as much as a KiB, and a real name is a few words, which counts for
/// nothing; without this, a loop that registered spawn groups under 100 KB names, or triggers on filters of such names,
/// took 5.7 GB within the entry limits. At each store's limit its text stays near 0.1 GB.
inline constexpr std::size_t TextBytesPerEntry = 1024;

/// The entries that `TextBytesPerEntry` adds for `bytes` of kept text.
constexpr std::size_t EntriesOfText(std::size_t bytes)
{
    return bytes / TextBytesPerEntry;
}

/// Loots that the level's scripts register for simple units to drop (`RegisterSimpleLoot`), each KiB of a loot's name
/// and unit type's name counted as one more (`TextBytesPerEntry`). Each registration is kept for the whole level, under
/// a name used before too, since units may hold the earlier one. The sample levels register none, and a level a few
/// kinds of pick-up; with no limit a loop of 100 KB names took 3.6 GB.
inline constexpr std::size_t MaxSimpleLoots = 10'000;

/// Keys that the simulation's scripts share with the presentation's (`ShareDataWithPresentation`), each KiB of a key
/// counted as one more (`TextBytesPerEntry`). A key is kept for the whole level, and sharing under a key that is held
/// already replaces its value and adds nothing. The sample levels share one key for each player; with no limit a loop
/// of new keys took 5.7 GB and climbed on. The values are the scripts' own, in their byte budget.
inline constexpr std::size_t MaxSharedData = 100'000;

/// Figures that the level's scripts record for the end of the level (`LogEndGameStringValue`, `LogEndGameNumberValue`,
/// `LogEndGameBooleanValue`, `LogEndGameUnitsTotalHp`, `LogEndGameUnitHps`): each name counts as one, and each KiB of a
/// name, of a text value and of each unit type's name in a list as one more (`TextBytesPerEntry`). A figure is kept for
/// the whole level, and recording under a name that is held already replaces it, counted anew. The sample levels record
/// none, and a level records a few dozen; with no limit a loop of new 100 KB names and values took 1.46 GB and climbed
/// on. The figures are looked up by name one by one, so this stays low.
inline constexpr std::size_t MaxEndGameFigures = 10'000;

/// Actor actions that the level's scripts compile (`CompileActorAction`), each KiB of an action's encoded bytes counted
/// as one more. An action is kept for the whole level, and one compiled before (with equal bytes) adds nothing. The
/// sample levels compile none, and a level compiles one for each kind of effect that it shows; with no limit a loop of
/// new actions took 2.8 GB within 112 frames.
inline constexpr std::size_t MaxCompiledActorActions = 10'000;

/// Keys that the level's scripts keep from one play to the next (`ZEVO.Save.Set`), each KiB of a key and of its value
/// (written as JSON) counted as one more: those that the scripts set in this game, never those read from the player's
/// saved data, which differ from one machine to the next. Setting a key that is held already replaces it, counted anew,
/// and setting it to nil frees it. The sample levels keep none, and a level keeps a few (progress, best scores); with
/// no limit a loop of new keys or 100 KB values took 5.7 GB.
inline constexpr std::size_t MaxSavedData = 10'000;

/// The most that the player's saved data of a level holds, counted as `MaxSavedData` counts, the keys read from it
/// included. A game adds at most `MaxSavedData` to what it read, so a level that saves new keys in each play would grow
/// its file without end: the whole is written at each commit (`ZEVO.Save.Commit`) only while it counts no more than
/// this, or no more than the file held as it was read. Past it the commit is not written, the first time logged, and
/// the game goes on alike: only this machine's file sees it. Twice `MaxSavedData`, so that a file within that limit
/// always takes a whole game's keys.
inline constexpr std::size_t MaxSavedFileData = 2 * MaxSavedData;

/// Bytes of text that the scripts of one side may queue as commands in one frame of that side: the simulation's frame
/// for its scripts, and each rendered frame for the presentation's, which update once in each (`SendSimulationCommand`,
/// `SendPresentationCommand`, and the texts and titles of `ShowUnitLabel` and `ShowSpeechBubble`, which queue a command
/// for the HUD). The engine copies each command's text, and a simulation command goes into the game's inputs, to the
/// other player of a match and into a recording; with no limit a loop that sent one string of the scripts' memory
/// again and again made the engine hold a copy for each send. A real command is a few words, and a level sends a few
/// in a frame.
inline constexpr std::size_t MaxQueuedCommandBytes = std::size_t{1} << 20;

/// Floating texts, and damage numbers, that the HUD shows at once, each kind on its own. Each is a copy of the HUD's
/// text object with its animation; a text lasts its animation's time, which a script may make as long as it likes,
/// and with no limit a loop of `ShowFloatingText` took 397 MB within 5 minutes and climbed on, slower with each text.
/// A sample HUD shows a few dozen at once. Past the limit the oldest text of the kind goes at once, and the first time
/// is logged: the HUD runs by the time of the rendered frames, which differs between the players of a match and
/// which the simulation never sees, so a text cannot fail the level the same on both sides.
inline constexpr int MaxFloatingTexts = 5'000;

/// Labels and speech bubbles of units that the HUD shows at once (`ShowUnitLabel`, `ShowSpeechBubble`), all of them
/// together, each `UiTextBytesPerEntry` bytes of a text and title counted as one more. A unit shows one of each, and a
/// level shows a few at a time. Like the floating texts they are the HUD's alone: past the limit the oldest goes, the
/// first time logged, and one past it on its own is not shown.
inline constexpr std::size_t MaxUnitTexts = 20'000;

/// Messages of this machine's HUD: those that the message board holds queued to show one after another
/// (`ShowMessageWithButtonText`), all of them together, and the one text that a big-head message, the objective or a
/// notification shows (`ShowBigHeadMessage`, `ShowObjectiveText`, `ShowFeedbackMessage`), each message counted as one
/// and each `UiTextBytesPerEntry` bytes of its texts as one more. A tutorial queues a few messages of a few lines, and
/// the sample levels show one objective of a few words; with no limit a loop of `ShowMessageWithButtonText` of one
/// long text made the HUD keep a copy of it for each call, and one objective of 10 MB would be laid out at some 1.2 GB.
/// A text counted past this on its own fails the level at the call, the same on every machine, with a HUD or without:
/// a big-head message that is never shown would never be dismissed, and a message holds the game's pause while it
/// shows. The board's queue drains as the player dismisses its messages, in real time, so past the limit a new message
/// is not queued, the first time logged, as the floating texts go.
inline constexpr std::size_t MaxHudMessages = 10'000;

/// The entries that a message of the HUD with these texts counts toward `MaxHudMessages`.
constexpr std::size_t EntriesOfHudMessage(std::size_t textBytes)
{
    return 1 + EntriesOfUiText(textBytes);
}

/// Units and circles of the world that a script lets the player touch while input is blocked (`WhitelistUnit`,
/// `WhitelistWorldPosition`, `ShowWorldPositionHelper`), each list on its own. A tutorial lets a few through at a time;
/// with no limit a loop of `ShowWorldPositionHelper` took 223 MB within 110 frames and climbed on. Like the floating
/// texts they are the local player's alone: one that is held already is not added again, and past the limit the oldest
/// goes, the first time logged.
inline constexpr std::size_t MaxWhitelisted = 10'000;

/// Addresses that a level, both its sides together, may hand to the desktop's opener at once; one more may be opened
/// for each `SecondsPerAddress` of real time after. Each starts a program of the desktop's, and a level opens one or
/// two in a play (a shop's page, a survey), each when the player asks. The opener touches nothing of the game, so this
/// one is counted in the rendered frames' real time; an address past it is refused without an error, so that the script
/// goes on alike in a game and in its replay, and the first refusal of a run is logged.
inline constexpr int AddressesAtOnce = 10;
inline constexpr double SecondsPerAddress = 60;

/// A level went past one of the limits above (or another of the engine's counted limits). The game's state stays sound,
/// but the level cannot go on as written, so it fails at that frame. Inside a script call it ends the call as a script
/// that runs past its budget does: the script cannot catch it and go on.
class LevelLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ZEVO::Engine::Simulation
