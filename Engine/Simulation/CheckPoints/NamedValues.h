#pragma once

// The two ends of a check point of named values. Its snapshot is one chunk whose entity block holds, for each value,
// its hash, its name and its bytes; the last two each follow their 32-bit length.

#include "Engine/Simulation/CheckPoints/SnapshotCollector.h"
#include "Engine/Simulation/Input/Messages.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZEVO::Engine::Simulation {

class InputProxy;

/// Hands the values' hash, and if asked their snapshot, to an input source.
class RecordCollector final : public SnapshotCollector {
public:
    RecordCollector(std::string_view name, InputProxy& inputProxy, bool takeSnapshot);

    void Add(std::string_view name, Value value) override;
    void Finish() override;

private:
    std::string m_name;
    InputProxy& m_inputProxy;
    std::optional<std::string> m_stream;
    std::int32_t m_hash = 0;
};

/// Compares the values with a recording, and logs the first that differs.
class ReplayCollector final : public SnapshotCollector {
public:
    /// `snapshot` may be null or empty; otherwise it must outlive the collector. `onMismatch` is called by `Finish`.
    ReplayCollector(std::string_view name, std::int32_t replayHash, const FrameSnapshot* snapshot,
                    std::function<void()> onMismatch);

    void Add(std::string_view name, Value value) override;
    void Finish() override;

private:
    /// Reads the next record, and tells how it differs if it does.
    std::optional<std::string> CheckNameAndData(std::string_view name, const Value& value);

    std::string m_name;
    std::int32_t m_replayHash;
    std::function<void()> m_onMismatch;
    /// The records not yet read; dropped at the first difference.
    std::optional<std::string_view> m_stream;
    std::int32_t m_hash = 0;
};

/// The values of a snapshot that a `RecordCollector` took, by name, each as its bytes; empty for a snapshot without
/// chunks. Throws `std::runtime_error` for one that is cut short.
std::vector<std::pair<std::string, std::string>> ReadNamedValues(const FrameSnapshot& snapshot);

} // namespace ZEVO::Engine::Simulation
