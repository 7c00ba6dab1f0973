/*
 * Checks the two bridges between scene objects and Lua: a binder that passes an object's life to a
 * Lua class, and a view binding that wraps controls in adapters. The fixture writes its Lua
 * sources to the stage first and initializes the host afterwards. Counts that the Lua class keeps
 * in a global table are read back through Calls().
 */
#include "Game/Shell/Lua/LuaBinder.h"
#include "Game/Shell/Lua/ViewBinding.h"
#include "Platform/Ui/Widgets/InputField.h"
#include "Platform/Ui/Widgets/Label.h"
#include "Platform/Ui/Widgets/UiImage.h"
#include "Tests/Game/Shell/Lua/LuaStage.h"
#include "Tests/Platform/Core/Support/LogCapture.h"

#include <gmock/gmock.h>

namespace ZEVO::Testing {
namespace {

using Platform::SceneObject;

// Counts each callback in the global table calls, which the tests can reach from outside the
// module. The "or {}" keeps the counts if the source is run again.
constexpr const char* CounterClass = R"(
calls = calls or {}
local function count(name) calls[name] = (calls[name] or 0) + 1 end
local Counter = {}
Counter.__index = Counter
function Counter.New() return setmetatable({ui_outlets = {}}, Counter) end
function Counter:Init(binder) count('Init') self.binder = binder end
function Counter:Awake() count('Awake') end
function Counter:Start() count('Start') end
function Counter:Update() count('Update') end
function Counter:OnDestroy() count('OnDestroy') end
return Counter)";

struct Binding : testing::Test {
    Binding()
    {
        // Sources are gathered when the host starts.
        stage.WriteAsset("Assets/Bundles/Lua/Probe/Counter.lua.txt", CounterClass);
        // A class whose objects lack Init, for the test of a broken script.
        stage.WriteAsset("Assets/Bundles/Lua/Probe/NoInit.lua.txt", "return {New = function() return {} end}");
        host.Initialize();
    }

    // A callback that was never called has no entry in the table, so "or 0" turns nil into a
    // number.
    int Calls(std::string_view name) const
    {
        return static_cast<int>(host.LuaEnv().Run("return calls['" + std::string(name) + "'] or 0").AsInteger());
    }

    // Must stay above host, whose initializer calls a method of the stage.
    LuaStage stage;
    Tolvane::LuaManager& host = stage.StartHost();
};

TEST_F(Binding, ABinderForwardsTheObjectsLifeAndUpdatesAtItsInterval)
{
    SceneObject& object = stage.Scene.Create("Counted");
    // Inactive until the script path is set: activation creates the Lua object and calls Init and
    // Awake at once.
    object.SetActive(false);
    auto& binder = object.Add<Tolvane::LuaBinder>();
    binder.ScriptPath = "Probe.Counter";
    object.SetActive(true);
    EXPECT_EQ(Calls("Init"), 1);
    EXPECT_EQ(Calls("Awake"), 1);
    // 130 frames of 1/64 second last just over two seconds, so Update runs in the first frame and
    // after each full second: three times in all.
    stage.RunFrames(130, 1.0 / 64);
    EXPECT_EQ(Calls("Start"), 1);
    EXPECT_EQ(Calls("Update"), 3) << "in the first frame, then once a second";
    object.DestroyNow();
    EXPECT_EQ(Calls("OnDestroy"), 1);
}

TEST_F(Binding, ABinderWithoutScriptOrWithABrokenClassStaysInert)
{
    LogCapture log;
    stage.Scene.Create("Empty").Add<Tolvane::LuaBinder>();
    SceneObject& broken = stage.Scene.Create("Broken");
    broken.SetActive(false);
    broken.Add<Tolvane::LuaBinder>().ScriptPath = "Probe.NoInit";
    broken.SetActive(true);
    stage.RunFrames(2);
    // Both errors come from the broken class; the binder without a script logs none. The exact
    // list also shows that the frames after the failure add no further errors.
    EXPECT_THAT(log.Errors,
                testing::ElementsAre(
                    "Broken: The Lua object of Probe.NoInit has no function Init.",
                    "LuaBinder failed to intialize for Broken: The Lua object of Probe.NoInit has no function Init."));
    EXPECT_FALSE(broken.Get<Tolvane::LuaBinder>()->IsInitialized());
}

TEST_F(Binding, AdaptersAreMadeOnceAndSortedByTheirRoles)
{
    SceneObject& form = stage.Scene.Create("Form");
    SceneObject& field = form.CreateChild("Name");
    auto& input = field.Add<Platform::InputField>();
    SceneObject& caption = form.CreateChild("Caption");
    caption.Add<Platform::Label>().Rich = false;
    auto& binding = form.Add<Tolvane::ViewBinding>();
    binding.Bindings = {{Tolvane::BindingType::InputField, input, "name"},
                        {Tolvane::BindingType::Text, *caption.Get<Platform::Label>(), "caption"}};

    const Tolvane::AdapterLists& lists = binding.GetAdapters();
    ASSERT_EQ(lists.Consumers.size(), 2u);
    ASSERT_EQ(lists.Producers.size(), 1u);
    // One adapter sits in both lists, so what is set and what is reported go through the same
    // object.
    EXPECT_EQ(lists.Producers[0], lists.Consumers[0]) << "an input field shows and reports";
    EXPECT_TRUE(lists.Emitters.empty());
    // The same address means that the lists were built once and kept, not made anew by the second
    // call.
    EXPECT_EQ(&binding.GetAdapters(), &lists);

    input.SetText("Ada");
    // Nil clears the field instead of being shown as a word. The text set just before makes the
    // clearing visible.
    lists.Consumers[0]->SetValue(Platform::Lua::Value());
    EXPECT_EQ(input.Text(), "");
    lists.Consumers[1]->SetValue(Platform::Lua::Value("Hello"));
    EXPECT_EQ(caption.Get<Platform::Label>()->Text, "Hello");
}

TEST_F(Binding, BindingListsWithoutControlsAndControlsWithoutAdapters)
{
    SceneObject& bare = stage.Scene.Create("Bare");
    auto& empty = bare.Add<Tolvane::ViewBinding>();
    EXPECT_TRUE(empty.GetAdapters().Consumers.empty());
    EXPECT_FALSE(empty.HasLists());
    host.LuaEnv().Globals().Set("bare", Tolvane::SceneObjectRef::Wrap(&bare));
    // A binding without entries gives Lua an empty table. An object with no ViewBinding at all
    // gives a table of three entries, along with a log message.
    EXPECT_EQ(host.LuaEnv().Run("return #Host.CollectAdapters(bare)").AsInteger(), 0);

    SceneObject& loose = stage.Scene.Create("Loose");
    host.LuaEnv().Globals().Set("loose", Tolvane::SceneObjectRef::Wrap(&loose));
    LogCapture log;
    EXPECT_EQ(host.LuaEnv().Run("return #Host.CollectAdapters(loose)").AsInteger(), 3);
    EXPECT_TRUE(log.Contains("Loose doesn't have ViewBinding component."));

    SceneObject& picture = stage.Scene.Create("Picture");
    auto& binding = picture.Add<Tolvane::ViewBinding>();
    // Binds an image as a text, a pairing for which there is no adapter.
    binding.Bindings = {{Tolvane::BindingType::Text, picture.Add<Platform::UiImage>(), "image"}};
    // A try block and not a plain check for a throw, because the message matters too. Searching
    // backwards from position 0 gives 0 only if the message begins with that text.
    try {
        binding.GetAdapters();
        ADD_FAILURE() << "an image has no adapter";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("no adatper for Picture", 0), 0u) << error.what();
    }
}

} // namespace
} // namespace ZEVO::Testing
