#pragma once

#include "Engine/Presentation/Video/MovieWriter.h"
#include "Platform/Scene/Component.h"

#include <functional>
#include <mutex>

namespace ZEVO::Platform {
class MixListeners;
class LoopbackAudioDevice;
} // namespace ZEVO::Platform

namespace ZEVO::Engine::Presentation {

/// Records the screen, and the game's sound where it can be heard, to a movie file; plays the last recording and
/// hands it on to be shared. At most one recording is kept: starting a new one deletes the file of the last.
///
/// Frames are read at the end of each rendered frame and placed by real time, so a slow frame lasts longer in the
/// movie too. Sound is recorded when the scene plays through a `MixedAudioDevice`, whose mix the recorder hears as the
/// system's output gets it, or through a `LoopbackAudioDevice`, whose mix the recorder then renders itself. Both
/// tracks follow the scene's real clock and end when the recording stops, the last picture held until then, however
/// few frames were drawn.
class VideoManager : public Platform::Component {
public:
    static constexpr int FrameRate = 30;

    /// Where movies go. It is made when needed.
    Platform::Path Folder = std::filesystem::temp_directory_path() / "zevo" / "Recordings";
    /// What sharing does; without one, the request is logged. Gets the message and the movie's path.
    std::function<void(const std::string& message, const Platform::Path& movie)> ShareSheet;

    /// Starts recording to `Folder`/`prefix`.mp4. Throws for an empty name, with "StartRecording requires a filename
    /// parameter.", or one that is not a plain file name; false where nothing is drawn, or when the file cannot be
    /// made.
    bool StartRecording(const std::string& prefix);
    /// Nothing is saved.
    void CancelRecording();
    /// Completes the file of the running recording, which becomes the last saved file.
    void StopRecording();
    // Both throw "No video recording exists." when the last saved file is gone.
    void ViewRecording();
    void ShareRecording(const std::string& message);

    bool IsRecording() const { return m_writer != nullptr; }
    /// Kept for the whole program, since a recording outlives its level. Empty when there is none.
    static const Platform::Path& LastSavedFile();

protected:
    void OnDestroy() override { CancelRecording(); }

private:
    /// What the mix's thread has handed over and the recording has not yet taken.
    struct HeardSound {
        std::mutex Mutex;
        std::vector<float> Samples;
    };

    Platform::Routine Capture();
    /// Seconds of real time since the recording started.
    double Elapsed() const;
    void StopListening();
    /// Gives the movie its sound up to `seconds`. At the `end`, sound that is missing there is silence.
    void WriteSound(double seconds, bool end);
    const Platform::Path& ExistingRecording() const;

    std::unique_ptr<MovieWriter> m_writer;
    Platform::Path m_file;
    Platform::RoutineSet::Ticket m_capture;
    double m_startTime = 0;
    /// Kept to be held at the end.
    Platform::Image m_lastPicture;
    Platform::LoopbackAudioDevice* m_loopback = nullptr;
    Platform::MixListeners* m_mix = nullptr;
    int m_listener = 0;
    std::shared_ptr<HeardSound> m_heard;
    /// Heard, and not yet due: a mix is made ahead of the time at which it is heard.
    std::vector<float> m_heardBlock;
    /// Sample frames given to the movie.
    std::int64_t m_soundFrames = 0;
};

} // namespace ZEVO::Engine::Presentation
