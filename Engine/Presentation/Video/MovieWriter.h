#pragma once

#include "Platform/Core/Files.h"
#include "Platform/Graphics/Files/Image.h"

#include <functional>
#include <memory>
#include <span>

namespace ZEVO::Engine::Presentation {

/// Encodes pictures, and optionally stereo sound, into an MPEG-4 movie file. Frames may come irregularly: each carries
/// its place in the movie, in frames of the chosen rate. Throws `std::runtime_error` when the file cannot be made.
///
/// The file is complete only after `Finish`; one that is destroyed unfinished is deleted.
class MovieWriter {
public:
    struct Options {
        /// Pictures of any other size are scaled to this one. Odd sizes are rounded down to even ones.
        int Width = 0;
        int Height = 0;
        int FrameRate = 30;
        /// 0 makes a movie without sound.
        int AudioSampleRate = 0;
    };

    MovieWriter(Platform::Path file, const Options& options);
    ~MovieWriter();

    /// `frame` must be later than the last one's; an earlier or equal one is dropped, as a repeat.
    void AddFrame(const Platform::Image& picture, std::int64_t frame);
    /// Samples of the left and right channels in turn, from -1 to 1, continuing the sound so far.
    void AddSound(std::span<const float> stereoSamples);
    /// Encodes what is still held back and completes the file.
    void Finish();

    int Width() const;
    int Height() const;

private:
    struct Encoder;
    std::unique_ptr<Encoder> m_encoder;
};

} // namespace ZEVO::Engine::Presentation
