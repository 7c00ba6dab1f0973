/*
 * Follows UI XML from text to frames: documents given to the UI manager become named templates,
 * and building one by name expands its includes, constants and attributes into a frame tree under
 * the host's root. Faults surface in three ways, and the tests pin down which one applies: the
 * error string that the build fills in, an exception that ends the build, or a log line while the
 * build goes on. Templates loaded earlier in a test stay until a later document defines the same
 * name. The limits on elements, nesting and build size are checked just past the edge.
 */
#include "Engine/UI/GameUi/Xml/AttributeValues.h"
#include "Tests/Engine/UI/GameUi/Support/HudStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <fmt/core.h>

namespace ZEVO::Engine::UI {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

// googletest makes a new fixture for each test, so templates do not carry over between tests. The
// cases of one loop do share them, and each reload replaces the names that it defines again.
class Templates : public testing::Test, public HudStage {
protected:
    // Wraps the templates in the document element, loads them under the module name "module" and
    // builds the named one below the host's root. Reported faults end up in error, with or without
    // a frame returned; a malformed value throws through to the caller.
    FramePtr Build(const std::string& templates, const std::string& name = "A")
    {
        Manager.SetUiXmls({{"module", "<UI>" + templates + "</UI>"}});
        // Without this, a case that expects no error could be judged by the text an earlier case
        // left behind.
        error.clear();
        return Host.Xml.Build(Host.GetRoot(), name, error);
    }

    std::string error;
};

TEST_F(Templates, AFaultyElementIsReportedAndTheRestIsBuilt)
{
    // Four faults with their texts, then an element that must stay silent: preview="true" leaves
    // the frame out before its unknown attribute is looked at.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<include name="A"/>)", "Include cycle detected: A -> A"},
        {R"(<include name="Nothing"/>)", R"(Unknown XML UI "Nothing".)"},
        {R"(<Joystick/>)", R"(Unsupported UI frame "Joystick" (Element).)"},
        {R"(<include name="B"><Button id="label"/></include>)",
         R"(include override in "A" has specified a wrong frame type: "Button" is used but the actual frame type is "Text" in "B")"},
        {R"(<Frame preview="true" unknown="1"/>)", ""},
    };
    for (const auto& [element, expected] : cases) {
        // Each case puts its element first in A, with a sound Text after it. B is there for the
        // override case, which needs a Text with the id "label" to disagree with.
        const FramePtr root = Build(std::string(R"(<Frame name="B"><Text id="label"/></Frame><Frame name="A">)") +
                                    element + R"(<Text id="last"/></Frame>)");
        EXPECT_EQ(error, expected);
        // A path is the template's name, 0 for the template's own element, then child indexes. The
        // 1 shows that the faulty element still takes up index 0.
        EXPECT_EQ(ById(*root, "last").XmlPath, "A,0,1");
    }
    // A script asks for a template by name: a huge one is cut in the error.
    EXPECT_EQ(Build("", std::string(100000, 'h')), nullptr);
    // The first 200 characters are kept, followed by an ellipsis and the full length in bytes.
    EXPECT_EQ(error, "Unknown XML UI \"" + std::string(200, 'h') + "\u2026 (100000 bytes)\".");
}

// These faults throw, unlike the ones above that land in error, so no later sibling is built.
TEST_F(Templates, AMalformedValueEndsTheBuildAndLeavesNoScopeBehind)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Text bind:textColor="x"/>)", R"(Unknown attribute "bind:textColor" on Text.)"},
        {R"(<Frame cellWidth="1"/>)", R"(Unknown attribute "cellWidth" on Frame.)"},
        {R"(<Frame width="1" matchParentWidth="false"/>)",
         "MatchParentWidth cannot be used on a frame with explicit width."},
        {R"(<Frame matchParentHeight="true" height="1"/>)",
         "Explicit height cannot be used as the same time with MatchParentHeight."},
        {R"(<Frame backgroundImageColor="#FF0000"/>)", R"(Invalid color "#FF0000" (must be #RRGGBBAA).)"},
        {R"(<Frame width="@A"/>)", R"(Unknown constant with name "A".)"},
        {R"(<Text textExpression="{hero.Health"/>)", "Missing closing }"},
        {R"(<State name="n" numberValue="x"/>)", R"(Invalid number value "x" for state "n".)"},
        {R"(<State name="n" booleanValue="yes"/>)", R"(Invalid boolean value "yes" for state "n".)"},
        {R"(<State stringValue="x"/>)", "XML UI state must have a name."},
    };
    for (const auto& [element, expected] : cases) {
        // The constant comes before the faulty element, so its scope is already open when the
        // exception leaves the build.
        const std::string xml = std::string(R"(<Frame name="A"><Constant name="c" value="1"/>)") + element + "</Frame>";
        EXPECT_THAT([&] { Build(xml); }, testing::ThrowsMessage<std::exception>(expected));
        // Looking up a name that is in no scope throws. If the aborted build had left its scope
        // open, c would still resolve to 1 here and leak into later builds.
        EXPECT_THROW(Host.Xml.GetConstant("c"), std::invalid_argument);
    }
}

TEST_F(Templates, IncludesExtendOverrideAndSeeTheirIncludersConstants)
{
    // Constants resolve where the include stands, in document order. "first" expands Base while
    // size is still 1 from the top level; A then declares size as 2, so "second" gets 2 through
    // Extended, although the spacing is written in Base. Extended takes its own name from name and
    // its source from _name.
    const FramePtr root = Build(R"(
        <Constant name="size" value="1"/><Constant name="title"><![CDATA[<b>Hi</b>]]></Constant>
        <VScroll name="Base"><ScrollContent id="content" spacing="@size"/><Text id="label" text="old" active="false"/></VScroll>
        <include name="Extended" _name="Base"><Text id="label" text="@title" active="true"/><Button id="added"/></include>
        <Frame name="A"><include id="first" name="Base"/><Constant name="size" value="2"/><include id="second" name="Extended"/></Frame>)");
    ASSERT_EQ(error, "");
    const Frame& second = ById(*root, "second");
    EXPECT_EQ(ById(*root, "first").ScrollContent()->Layout().Spacing, 1);
    EXPECT_EQ(second.ScrollContent()->Layout().Spacing, 2);
    EXPECT_EQ(ById(second, "label").Look().Text.Content, "<b>Hi</b>");
    EXPECT_TRUE(ById(second, "label").ActiveSelf());
    // A child that an include adds goes into the scroll content of a VScroll, not directly under
    // the VScroll itself.
    EXPECT_EQ(ById(second, "added").Parent(), second.ScrollContent());
    // Index 2 and not 1, because the Constant between the two includes counts as a child too.
    EXPECT_EQ(second.IncludeXmlPath, "A,0,2");
    // Ids inside an include belong to that include's scope, so both uses of Base can hold a
    // "label" without clashing in the root.
    EXPECT_FALSE(root->XmlChildren->Contains("label"));
}

TEST_F(Templates, ALongChainOfIncludesEndsWithAnErrorNamingTheTemplate)
{
    // T0 includes T1, which includes T2, and so on, without a cycle.
    std::string templates;
    for (int i = 0; i < 12000; ++i)
        templates += fmt::format(R"(<Frame name="T{}"><include name="T{}"/></Frame>)", i, i + 1);
    const FramePtr root = Build(templates + R"(<Frame name="T12000"/>)", "T0");
    ASSERT_TRUE(root);
    // Each template uses two levels, its frame and its include. T0 to T127 fill 2 * 128 = 256
    // levels, so the frame of T128 is the first one too deep.
    EXPECT_EQ(error, R"(XML UI "T128" nests frames and includes more than 256 deep, at T128,0.)");
    // What was built before the limit is kept. Going down from T0 takes 127 steps to reach T127,
    // whose include produced no child.
    int depth = 0;
    for (const Frame* frame = root.get(); !frame->Children().empty(); frame = frame->Children().front().get())
        ++depth;
    EXPECT_EQ(depth, 127);
}

TEST_F(Templates, WordsForInfinityAndNaNAreNoNumbers)
{
    // Standard parsers such as strtof accept these words and hexadecimal, so they have to be
    // turned away explicitly, whatever their case, sign or leading space.
    for (const char* value : {"inf", "-INF", "nan", "Infinity", " +NaN", "0x10"}) {
        LogCapture log;
        const FramePtr root =
            Build(fmt::format(R"(<Frame name="A" width="{}" backgroundImageColor="r={};a=1"/>)", value, value));
        // A plain attribute that fails to parse falls back to 0 and the build goes on.
        EXPECT_EQ(root->Layout().MaxWidth, std::optional<float>(0)) << value;
        // Inside a compound value the bad component becomes 0 while a=1 is still read. No log line
        // comes from it: the list below holds the width error alone.
        EXPECT_EQ(root->Look().Image.Tint, (Color{0, 0, 0, 1})) << value;
        EXPECT_THAT(log.Errors,
                    ElementsAre(fmt::format(R"(Invalid value "{}" for attribute width (must be a number).)", value)));
        EXPECT_THAT(
            [&] { Build(fmt::format(R"(<Frame name="A"><State name="n" numberValue="{}"/></Frame>)", value)); },
            testing::ThrowsMessage<std::exception>(fmt::format(R"(Invalid number value "{}" for state "n".)", value)));
    }
    // Spaces around the number, an exponent, a missing leading zero and a plus sign are all
    // accepted.
    for (const auto& [value, number] : {std::pair{" -2.5e1 ", -25.0f}, {".5", 0.5f}, {"+3", 3.0f}})
        EXPECT_EQ(ParseNumber<float>(value), number) << value;
}

TEST_F(Templates, AValueThatIsNoNumberIsQuotedWithinItsLine)
{
    LogCapture log;
    // An attribute value has its line breaks made spaces already.
    Build("<Frame name=\"A\" width=\"1\x1B[2J\x9B\" active=\"\xE2\x80\xA8yes\"/>");
    EXPECT_THAT(log.Errors,
                ElementsAre(R"(Invalid value "1\x1B[2J\x9B" for attribute width (must be a number).)",
                            R"(Invalid value "\u{2028}yes" for attribute active (must be true or false).)"));
}

TEST_F(Templates, ABrokenDocumentIsReportedAndTheOthersLoadOnBothSides)
{
    LogCapture log;
    // Three modules in one call: one malformed, one empty, one sound. The empty one is passed over
    // without a log line, as the two errors expected below show.
    Manager.SetUiXmls(
        {{"bad", "<UI>\n<Frame></UI>"}, {"empty", ""}, {"good", R"(<UI><Frame name="A" width="1,5"/></UI>)"}});
    InGameUi& presentation = Manager.GetInGameUi(true);
    EXPECT_TRUE(presentation.Xml.Build(presentation.GetRoot(), "A", error));
    // The parse error appears once although the templates go to both sides. The second error comes
    // from the build: a comma is no decimal point.
    EXPECT_THAT(log.Errors, ElementsAre(HasSubstr("module bad: Invalid XML in line 2"),
                                        R"(Invalid value "1,5" for attribute width (must be a number).)"));
}

TEST_F(Templates, ADocumentOfMoreElementsThanTheLimitIsRefusedWhole)
{
    // Elements count at every depth, the document's own included: four stand around the filling.
    const auto document = [](int elements) {
        // UI, Wide, the inner Frame and After make four, so the loop starts at 4 and document(n)
        // holds exactly n elements; document(5) gets one filler.
        std::string xml = R"(<UI><Frame name="Wide"><Frame>)";
        for (int i = 4; i < elements; ++i)
            xml += "<Frame/>";
        return xml + R"(</Frame></Frame><Frame name="After"/></UI>)";
    };
    LogCapture log;
    Manager.SetUiXmls({{"full", document(MaxXmlElements)}});
    // After is the last element, so finding it shows that the document was read to its end.
    EXPECT_TRUE(Host.Xml.GetUiXmls().Contains("After"));
    EXPECT_THAT(log.Errors, ElementsAre());

    // One element over the limit. This document defines After as well, which lets the module name
    // below tell whether any of it was taken in.
    Manager.SetUiXmls({{"wide", document(MaxXmlElements + 1)}, {"next", R"(<UI><Frame name="Next"/></UI>)"}});
    EXPECT_THAT(log.Errors, ElementsAre(fmt::format("Failed to parse UI.xml of module wide: The document holds more "
                                                    "than {} elements, the most that a UI document may hold.",
                                                    MaxXmlElements)));
    for (const bool presentation : {false, true}) {
        const XmlUiBuilder& side = Manager.GetInGameUi(presentation).Xml;
        EXPECT_EQ(side.GetUiXmls().At("After").Module, "full") << "nothing of the refused document is kept";
        EXPECT_TRUE(side.GetUiXmls().Contains("Next")) << "the documents after it load";
    }
    // Raw XML is held to the same limit, but the caller gets the text through its own error
    // string.
    std::string raised;
    EXPECT_FALSE(Host.Xml.BuildRaw(Host.GetRoot(), "R", document(MaxXmlElements + 1), raised));
    EXPECT_THAT(raised, HasSubstr(fmt::format("more than {} elements", MaxXmlElements)));
}

TEST_F(Templates, ADocumentNestedDeeperThanTheLimitIsRefusedWhole)
{
    // The document's own element is the first level, the template the second.
    const auto document = [](int depth) {
        // UI and Deep are levels 1 and 2, so the loops add depth - 2 frames and the innermost one
        // sits at exactly the depth asked for.
        std::string xml = R"(<UI><Frame name="Deep">)";
        for (int i = 2; i < depth; ++i)
            xml += "<Frame>";
        for (int i = 2; i < depth; ++i)
            xml += "</Frame>";
        return xml + R"(</Frame><Frame name="After"/></UI>)";
    };
    LogCapture log;
    Manager.SetUiXmls({{"deepest", document(MaxXmlDepth)}});
    EXPECT_TRUE(Host.Xml.GetUiXmls().Contains("After"));
    EXPECT_THAT(log.Errors, ElementsAre());

    Manager.SetUiXmls({{"deeper", document(MaxXmlDepth + 1)}, {"next", R"(<UI><Frame name="Next"/></UI>)"}});
    // The 200 is spelled out here, not formatted from MaxXmlDepth as the element limit is above,
    // so a change to that constant has to be made here too.
    EXPECT_THAT(log.Errors, ElementsAre("Failed to parse UI.xml of module deeper: Invalid XML: the elements are nested "
                                        "more than 200 deep, the most that a UI document may nest."));
    EXPECT_EQ(Host.Xml.GetUiXmls().At("After").Module, "deepest") << "nothing of the refused document is kept";
    EXPECT_TRUE(Host.Xml.GetUiXmls().Contains("Next"));
}

TEST_F(Templates, ABuildThatGoesThroughMoreThanTheLimitsIsRefusedWhole)
{
    // Each document is small, and its includes make one build go through far more: frames, elements that make none,
    // or a long text. Everything counts, at every depth of every include.
    const auto repeated = [](std::string_view text, int count) {
        std::string xml;
        for (int i = 0; i < count; ++i)
            xml += text;
        return xml;
    };
    // Each level includes the next one twice, so the leaf is reached 2^levels times while the
    // document grows by three elements a level. With 30 levels, some 90 elements stand for over a
    // billion leaves.
    const auto doubling = [](int levels, const char* leaf) {
        std::string xml;
        for (int i = 0; i < levels; ++i)
            xml +=
                fmt::format(R"(<Frame name="D{}"><include name="D{}"/><include name="D{}"/></Frame>)", i, i + 1, i + 1);
        return xml + fmt::format(R"(<{} name="D{}"/>)", leaf, levels);
    };
    // The root, two includes of the wide one and a frame of its own: 6 elements besides the filling of each include.
    const auto wide = [&](const char* filling, int count) {
        return R"(<Frame name="A"><include name="B"/><include name="B"/><Frame/></Frame><Frame name="B">)" +
               repeated(filling, count) + "</Frame>";
    };
    // Splits what the six fixed elements leave between the two includes of B. Were the limit 100,
    // half would be 47 and the build 6 + 94 = 100; one more in each include makes 102.
    const int half = (MaxXmlElements - 6) / 2;
    const std::string elements = fmt::format("{} elements", MaxXmlElements);
    // 512 texts of a constant of a 512th of the limit and a byte: a document of 2 KiB and 30 elements goes over.
    const std::string longText =
        fmt::format(R"(<Constant name="long"><![CDATA[{}]]></Constant>)", repeated("x", MaxXmlBuildText / 512 + 1)) +
        doubling(9, R"(Text text="@long")");
    // Each case has a label, the templates, the name to build and the limit named in the error; an
    // empty limit means that the build must succeed. The constants case makes hardly any frames
    // and still runs over, since every element counts.
    const std::tuple<const char*, std::string, std::string, std::string> cases[] = {
        {"at the limit", wide("<Frame/>", half), "A", ""},
        {"wide", wide("<Frame/>", half + 1), "A", elements},
        {"deep, doubling", doubling(30, "Frame"), "D0", elements},
        {"constants", wide(R"(<Constant name="c" value="1"/>)", half + 1), "A", elements},
        {"a long text", longText, "D0", fmt::format("{} bytes of attributes and constants", MaxXmlBuildText)},
    };
    for (const auto& [label, templates, name, limit] : cases) {
        const FramePtr root = Build(templates, name);
        if (limit.empty()) {
            ASSERT_TRUE(root) << label;
            EXPECT_EQ(error, "") << label;
            EXPECT_EQ(root->Children().size(), 3u) << label;
            // Takes the one successful build away again, so that the check for an empty root after
            // the branches holds for every case.
            root->Destroy();
        } else {
            EXPECT_FALSE(root) << label;
            EXPECT_EQ(error,
                      fmt::format(R"(XML UI "{}" goes through more than {} with its includes, the most that one )"
                                  "build may go through.",
                                  name, limit))
                << label;
        }
        EXPECT_THAT(Host.GetRoot().Children(), ElementsAre()) << label << ": nothing half-built is kept";
    }
    // The counts are one build's: the next starts again.
    EXPECT_TRUE(Build(R"(<Frame name="A"/>)"));
    // A count carried over from the refused builds would make even this single frame fail.
    EXPECT_EQ(error, "");
}

TEST_F(Templates, ALaterDocumentReplacesTemplatesOfItsNamesAndKeepsTheOthers)
{
    // The two calls overlap in A only. A must move to the second module on both sides, while B
    // stays with the first and can still be built.
    Manager.SetUiXmls({{"first", R"(<UI><Frame name="A"/><Frame name="B"/></UI>)"}});
    Manager.SetUiXmls({{"second", R"(<UI><Frame name="A"/></UI>)"}});
    for (const bool presentation : {false, true}) {
        InGameUi& side = Manager.GetInGameUi(presentation);
        ASSERT_EQ(side.Xml.GetUiXmls().size(), 2U);
        EXPECT_EQ(side.Xml.GetUiXmls().At("A").Module, "second");
        EXPECT_EQ(side.Xml.GetUiXmls().At("B").Module, "first");
        EXPECT_TRUE(side.Xml.Build(side.GetRoot(), "B", error)) << error;
    }
}

TEST_F(Templates, AKindsOwnAttributeHidesTheCommonOne)
{
    // Position and size are read here as whole camera numbers, with either a comma or a semicolon
    // between the parts.
    const CameraSettings camera =
        Build(R"(<Camera name="A" position="x=1.9, y=-1.9" size="x=2000;y=-5"/>)")->Look().Camera;
    // Fractions are cut towards zero: 1.9 becomes 1 and -1.9 becomes -1, where rounding down would
    // give -2.
    EXPECT_EQ(camera.Position, Vec3(1, -1, 0));
    // Sizes are clamped: 2000 comes down to 1920 and -5 goes up to 0.
    EXPECT_EQ(camera.Size, glm::ivec2(1920, 0));
}

TEST_F(Templates, RawXmlThatFailsIsLoggedAndReported)
{
    // One text fails in parsing and the other in building. BuildRaw treats both alike: it returns
    // no frame, hands back the message and throws nothing, though the second fault throws out of
    // Build.
    for (const auto& [xml, expected] :
         {std::pair{"<Frame><Frame></Frame>", "Invalid XML in line 1: Start-end tags mismatch."},
          {R"(<Frame bogus="1"/>)", R"(Unknown attribute "bogus" on Frame.)"}}) {
        LogCapture log;
        std::string raised;
        EXPECT_FALSE(Host.Xml.BuildRaw(Host.GetRoot(), "R", xml, raised));
        EXPECT_EQ(raised, expected);
        // The specific cause is logged first, then the general line.
        EXPECT_THAT(log.Errors, ElementsAre(expected, "Failed to parse raw XML UI definition."));
    }
}

TEST_F(Templates, AStateBelowTheRootIsReportedWithItsPath)
{
    LogCapture log;
    Build(R"(<Frame name="A"><Frame><State name="s"/></Frame></Frame>)");
    // The path is that of the frame holding the state, child 0 of A's root, not of the State
    // element itself.
    EXPECT_THAT(log.Errors,
                ElementsAre("State must be defined as immediate children of the root element. Error XML path: A,0,0."));
}

TEST(AttributeValues, ColoursAndCompounds)
{
    // Eight hex digits are read as red, green, blue and alpha, and the text after the space is
    // dropped. 0x80 is 128, hence 128 / 255.
    EXPECT_EQ(GetColor("#FF000080 ignored", 0), (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(GetColor("r=1,g=0.5", 0), (Color{1, 0.5f, 0, 0}));
    // Parts may be split by commas or semicolons, and a colon works like an equals sign. The later
    // x wins, and z stays 0 because its part has two equals signs.
    EXPECT_EQ(GetVector("x=1; y : -4.5 ,x=2;z=1=2"), Vec3(2, -4.5f, 0));
}

} // namespace
} // namespace ZEVO::Engine::UI
