#include "Engine/Scripting/Api/Ui/ScriptedUi.h"
#include "Tests/Engine/Scripting/Support/TestScript.h"
#include "Tests/Engine/UI/Support/HudStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

namespace ZEVO::Engine::Scripting {
namespace {

using namespace Testing;

/// The simulation side's scripts on a screen of 400 by 300, with an input queue that the test works by hand.
class UiFunctions : public testing::Test, public HudStage, public UiTriggerRuntime {
protected:
    void Start(const std::string& xml, const std::string& code, const ScriptList& moreScripts = {})
    {
        Manager.SetUiXmls({{"level", "<UI>" + xml + "</UI>"}});
        DeclareUiFunctions(script.Registry);
        script.Start({.Scripts = {{"level", "root = ZEVO.GetUiRootFrame() " + code}},
                      .AdditionalScriptData = {{"level", moreScripts}}});
        Step();
    }

    void Step(const std::string& code = {})
    {
        script.Scripts.GetLuaEnv().Run(code);
        Host.UpdateUiState();
        Manager.UpdateDataBindingValues();
        RunFrames();
    }

    const UI::Frame& Built() { return *Host.GetRoot().Children().at(0); }

    void RunUiTrigger(const ValidatedCallback& callback, Lua::Arguments arguments) override
    {
        script.Scripts.Call(callback, arguments);
    }
    void EnqueueUiAction(int id) override { queued.push_back(id); }
    std::function<void(bool)> NewQueuedCallback(const ValidatedCallback&) override { return {}; }
    std::string LoggedValue(std::string_view, const std::function<std::string()>& read) override
    {
        return replayed.empty() ? read() : replayed;
    }
    Platform::Entity ResolveUnit(const Unit&) override { return {}; }

    LogCapture log;
    TestScript script;
    ScriptedUi ui{Host, script.Scripts, script, *this};
    std::vector<int> queued;
    std::string replayed;
};

TEST_F(UiFunctions, AClickGoesThroughTheInputQueue)
{
    Start("", R"(clicks = 0
                 button = ZEVO.CreateButtonFrame(root)
                 ZEVO.SetFrameSize(button, 100, 100)
                 ZEVO.SetOnClickCallback(button, function() clicks = clicks + 1 end))");
    Click({200, 150});
    ASSERT_THAT(queued, testing::ElementsAre(1));
    script.Expect({{"clicks", "0"}});
    ui.RunUiCallback(1);
    ui.RunUiCallback(99);
    script.Expect({{"clicks", "1"}});

    Step("ZEVO.DestroyFrame(button)");
    ui.RunUiCallback(1);
    EXPECT_THAT(log.Errors, testing::ElementsAre("Callback is called on already destroyed UI."));
}

TEST_F(UiFunctions, ABoundTableDrivesTextAndSize)
{
    Start(R"(<Text name="T" textExpression="Gold: {data.gold:K1}" widthExpression="data.size.x"/>)",
          R"(data = {gold = 5, size = {x = 40}}
             ZEVO.BindLuaTable("data", data)
             text = ZEVO.CreateFrameFromXml(root, "T"))");
    EXPECT_EQ(Built().Look().Text.Content, "Gold: 5");
    Step("data.gold = 1250 data.size.x = 90");
    EXPECT_EQ(Built().Look().Text.Content, "Gold: 1.3K");
    script.Expect({{"ZEVO.GetFrameWidth(text)", "90.0"}});

    Step("ZEVO.SetFrameActive(text, false)");
    EXPECT_TRUE(ui.GetDataBindingValues().empty());
    EXPECT_THAT(log.Errors, testing::IsEmpty());
}

TEST_F(UiFunctions, StatesControllersAndTemplateClicks)
{
    Start(
        R"xml(<Button name="B" controller="Counter" width="100" height="100" bind:onClick="count = count + 1">
               <State name="count" numberValue="1"/>
               <Text id="broken" bind:text="missing.field"/><Text id="label" bind:text="string.format('%d', count)"/>
             </Button>)xml",
        R"(events = "" button = ZEVO.CreateFrameFromXml(root, "B"))",
        {{"Counter",
          R"(return {OnEnable = function() events = events .. "+" end, OnDisable = function() events = events .. "-" end})"}});
    EXPECT_EQ(log.Errors.back(), "Failed to update UI property.");

    Step(R"(ZEVO.DestroyFrame(ZEVO.GetChildFrameById(button, "broken")))");
    log.Clear();
    Click({200, 150});
    Step();
    EXPECT_EQ(ById(Built(), "label").Look().Text.Content, "2");
    EXPECT_THAT(log.Errors, testing::IsEmpty());
    script.Expect({{"ZEVO.GetFrameController(button).frame == button", "true"},
                   {"ZEVO.GetFrameState(button).count", "2.0"},
                   {"ZEVO.GetChildrenFramesIdAndFrameType(button)[2].id", "label"}});
    Step("ZEVO.DestroyFrame(button)");
    script.Expect({{"events", "+-"}});
}

TEST_F(UiFunctions, ListsCallBackAndPositionsAreReplayed)
{
    Start(
        R"(<Frame name="Row"/><VScroll name="S" height="100"><List id="list" itemName="Row" itemSize="60" itemCount="50"/></VScroll>)",
        R"(scroll = ZEVO.CreateFrameFromXml(root, "S")
             items = {}
             ZEVO.SetListFrameItemDataCallback(ZEVO.GetChildFrameById(scroll, "list"), function(item, index) items[item] = index end)
             ZEVO.WaitForUiUpdateToComplete(function() centre = ZEVO.GetFramePosition3D(scroll) end))");
    Step(R"(ZEVO.AnimateFrameScrollPosition(scroll, 0, 610, 0, "Linear"))");
    Step("sum = 0 for _, index in pairs(items) do sum = sum + index end");
    script.Expect({{"centre.x", "200.0"}, {"sum", "23"}, {"ZEVO.GetScrollFrameScrollPosition(scroll)", "610.0"}});
    replayed = "12.5,0,0";
    script.Expect({{"ZEVO.GetScrollFrameScrollPosition(scroll)", "12.5"}});
}

TEST_F(UiFunctions, NilAndDestroyedFramesAreChecked)
{
    Start("", "gone = ZEVO.CreateTextFrame(root) ZEVO.DestroyFrame(gone) ZEVO.DestroyFrame(nil) "
              "ZEVO.SetTextFrameText(gone, 'x')");
    script.Expect({{"ZEVO.FrameExists(gone) or ZEVO.FrameExists(nil)", "false"},
                   {"ZEVO.GetParentFrame(root)", "nil"},
                   {"ZEVO.AnimateFrameAlpha(nil, 0, 1, 1, 'Linear')", "nil"}});
    const std::pair<const char*, const char*> failures[] = {
        {"ZEVO.SetFrameWidth(nil, 1)", "The UI frame is nil."},
        {"ZEVO.CreateFrame(gone)", "Cannot create UI frame under a destroyed parent."},
        {"ZEVO.SetListFrameItemCount(root, 1)", "Expected a List frame"},
        {"ZEVO.SetOnUpCallback(root, 3)", "Trigger callback is not a lua function."},
        {"ZEVO.CreateMiniMapFrame(root)", "Minimap is disabled"}};
    for (const auto& [call, message] : failures)
        EXPECT_THAT([&] { script.Get(call); }, testing::ThrowsMessage<std::exception>(testing::HasSubstr(message)));
    EXPECT_THAT(log.Errors, testing::IsEmpty());
}

} // namespace
} // namespace ZEVO::Engine::Scripting
