// Decides the steps of a soft restart: clouds, an empty scene, the kernel destroyed and the launch scene anew; see
// RestartManager.h.
#include "Game/Shell/Launch/RestartManager.h"

#include "Platform/Core/Log.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/ObjectTemplate.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Ui/Canvas/Graphic.h"
#include "Platform/Ui/Tween/SceneTweens.h"

#include <random>

namespace ZEVO::Tolvane {

using namespace Platform;

namespace {

/// The host's own generator: clouds are presentation, never the game.
float Random(float low, float high)
{
    // Seeded once, at the first call; later calls continue the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(low, high)(generator);
}

SceneObject* FindActiveRoot(Scene& scene, std::string_view name)
{
    for (SceneObject* root : scene.Roots()) {
        if (root->Name == name && root->IsActiveSelf())
            return root;
    }
    return nullptr;
}

/// Ends once the container's own move is done.
Routine MoveContainerHome(SceneObject& container)
{
    // Shared: a tween that is killed later still calls back.
    const auto done = std::make_shared<bool>(false);
    // Moves only x, to 0 within one second. Both cloud routines wait for this move, so it also
    // sets how long they last.
    TweenLocalPosition(container, {0, container.LocalPosition.y, container.LocalPosition.z}, 1).OnEnd([done] {
        *done = true;
    });
    // If the container is destroyed, the loop ends through this handle and does not depend on the
    // tween's callback.
    Handle<SceneObject> alive(container);
    while (!*done && alive)
        co_await NextFrame();
}

} // namespace

void RestartManager::Restart(Scene& scene)
{
    // The object's name is the lock: while it is in the scene, further calls do nothing. Run
    // removes it as its last step.
    if (scene.Find(ObjectName))
        return;
    SceneObject& object = scene.Create(std::string(ObjectName));
    // Run loads two scenes, and this object has to outlive both.
    object.KeepAcrossScenes();
    object.Add<RestartManager>().StartRestart();
}

void RestartManager::StartRestart()
{
    StartRoutine(Run());
}

Routine RestartManager::Run()
{
    Scene& scene = GetScene();
    std::shared_ptr<ObjectTemplate> clouds;
    // The callback writes to a local of this routine, which stays alive in the suspended frame
    // during the load.
    co_await scene.Assets().LoadAsync<ObjectTemplate>(
        std::string(CloudTemplate), [&clouds](std::shared_ptr<ObjectTemplate> loaded) { clouds = std::move(loaded); });
    // Checked before anything is replaced or destroyed, so a missing template stops the restart
    // with the current scene still in place.
    if (!clouds)
        throw std::runtime_error(fmt::format("The restart needs its cloud template {}.", CloudTemplate));
    // As a child of this object, the canvas survives the scene loads too and goes away with the
    // final Destroy.
    SceneObject& canvas = scene.Instantiate(*clouds, &Object());
    SceneObject* container = canvas.Find("LoadingCloud");
    if (!container)
        throw std::runtime_error("The cloud template has no \"LoadingCloud\".");
    Handle<SceneObject> cloudContainer(container);

    // On a portrait screen the clouds are scaled up 2.5 times.
    if (scene.Screen().Height > scene.Screen().Width)
        container->LocalScale = {2.5f, 2.5f, 2.5f};
    co_await ShowClouds(*container);

    Log::Info("Load loading scene");
    co_await scene.LoadAsync("Loading");

    std::vector<SceneObject*> found;
    // All are disabled before the first is destroyed, so none of them is still active while
    // another is torn down. Names without an active root are skipped.
    for (const std::string_view name : PersistentObjects) {
        if (SceneObject* object = FindActiveRoot(scene, name)) {
            Log::Info("Disabling {}", object->Name);
            object->SetActive(false);
            found.push_back(object);
        }
    }
    for (SceneObject* object : found) {
        Log::Info("Destroying {}", object->Name);
        object->Destroy();
    }

    Log::Info("Load launch scene");
    co_await scene.LoadAsync("Launch");
    // The container may have gone during the loads, so the handle is asked before it is used.
    if (cloudContainer)
        co_await HideClouds(*cloudContainer);
    Object().Destroy();
}

Routine RestartManager::ShowClouds(SceneObject& container)
{
    container.SetActive(true);
    for (SceneObject* cloud : container.Children()) {
        // The place set in the template is the target. With x0 = 300 a cloud starts at 2300 and
        // glides back to 300.
        const float x0 = cloud->LocalPosition.x;
        cloud->LocalPosition = {x0 + 2000, cloud->LocalPosition.y, 0};
        TweenLocalPosition(*cloud, {x0, cloud->LocalPosition.y, 0}, Random(0.5f, 1)).SetEase(Ease::OutSine);
        if (Graphic* image = cloud->Get<Graphic>()) {
            // Read before the tint is cleared, since it is the value to fade back to.
            const float opacity = image->Tint.A;
            image->Tint.A = 0;
            // Ends after at most 0.3 + 0.4 = 0.7 s, within the container's one-second move.
            TweenAlpha(*image, opacity, Random(0.15f, 0.4f)).SetDelay(Random(0, 0.3f));
        }
    }
    co_await MoveContainerHome(container);
}

Routine RestartManager::HideClouds(SceneObject& container)
{
    for (SceneObject* cloud : container.Children()) {
        const float x = cloud->LocalPosition.x;
        const float speed = Random(1500, 2000);
        // At 1500 to 2000 units per second this takes 1.33 to 1 s, so a slow cloud can still be
        // moving when the wait below ends.
        TweenLocalPosition(*cloud, {x - 2000, cloud->LocalPosition.y, cloud->LocalPosition.z}, 2000 / speed)
            .SetEase(Ease::InSine);
        // Ends after at most 0.4 + 0.5 = 0.9 s, so the images are transparent before Run destroys
        // the canvas.
        if (Graphic* image = cloud->Get<Graphic>())
            TweenAlpha(*image, 0, Random(0.3f, 0.5f)).SetDelay(Random(0.2f, 0.4f));
    }
    co_await MoveContainerHome(container);
}

} // namespace ZEVO::Tolvane
