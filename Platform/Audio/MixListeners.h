#pragma once

// Those that hear the game's mix; the mix itself is made by `AlMixedDevice::Mix` in AlMixedDevice.cpp.

#include <functional>
#include <mutex>
#include <span>
#include <vector>

namespace ZEVO::Platform {

/// Hands on the game's mix as it is rendered, to a movie recorder for one. It mixes nothing: a `MixedAudioDevice`
/// makes the mix (`AlMixedDevice::Mix`, in AlMixedDevice.cpp) and publishes each block here.
class MixListeners {
public:
    using Listener = std::function<void(std::span<const float> stereoSamples)>;

    /// From now until it is removed, `listener` gets every block of the mix: left and right samples in turn, at
    /// `LoopbackAudioDevice::SampleRate`. It is called on the mixer's thread.
    int AddListener(Listener listener);
    /// Once this returns, the listener is not called again.
    void RemoveListener(int id);

protected:
    ~MixListeners() = default;
    void Publish(std::span<const float> block);

private:
    std::mutex m_mutex;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 0;
};

} // namespace ZEVO::Platform
