// `ZEVO.Video`: the screen recorder of this machine. A level that nobody watches records nothing.
#include "Engine/Presentation/Video/VideoManager.h"
#include "Engine/Scripting/Api/Game/GameFunctions.h"
#include "Engine/Scripting/Api/Game/SceneParts.h"

namespace ZEVO::Engine::Scripting {
namespace {

using Presentation::VideoManager;

/// The recording's name becomes the start of a file name in the recorder's folder, and may not lead out of it.
bool StartRecording(ScriptingApi& side, const std::optional<std::string>& filename)
{
    if (!filename || filename->empty())
        throw std::invalid_argument("StartRecording requires a filename parameter.");
    VideoManager* video = FindInScene<VideoManager>(side);
    return video && video->StartRecording(*filename);
}

template <void (VideoManager::*Operation)()>
void Tell(ScriptingApi& side)
{
    if (VideoManager* video = FindInScene<VideoManager>(side))
        (video->*Operation)();
}

/// The last recording outlives the recorder of its level.
void RequireRecording()
{
    const Platform::Path& last = VideoManager::LastSavedFile();
    if (last.empty() || !std::filesystem::exists(last))
        throw std::runtime_error("No video recording exists.");
}

void ViewRecording(ScriptingApi& side)
{
    RequireRecording();
    Tell<&VideoManager::ViewRecording>(side);
}

void ShareRecording(ScriptingApi& side, const std::string& text)
{
    RequireRecording();
    if (VideoManager* video = FindInScene<VideoManager>(side))
        video->ShareRecording(text);
}

} // namespace

void DeclareVideoSubApi(Api api)
{
    const Api video = api.In("Video").Unrecorded();
    video.Add("StartRecording", StartRecording, {Arg("filename") = nullptr}).Doc("Video");
    video.Add("CancelRecording", Tell<&VideoManager::CancelRecording>).Doc("Video");
    video.Add("StopRecording", Tell<&VideoManager::StopRecording>).Doc("Video");
    video.Add("ViewRecording", ViewRecording).Doc("Video");
    video.Add("ShareRecording", ShareRecording, {"text"}).Doc("Video");
}

} // namespace ZEVO::Engine::Scripting
