#pragma once

#include "Engine/Presentation/Renderers/Framework/MasterMesh.h"
#include "Platform/Graphics/Graphics.h"

#include <algorithm>
#include <span>

namespace ZEVO::Engine::Presentation {

/// Gathers a frame's instances of one mesh and draws them in packages. `Instance` is a plain struct with a
/// `WorldMatrix` and the constant `InstancePerPackage`. All memory is kept, so steady frames allocate nothing.
///
///     batcher.Flush([&](auto& package) { package.All().Send("tintColor", &Dot::TintColor).Draw(graphics, call); });
template <typename Instance>
class InstanceBatcher {
public:
    /// The instances of one draw call. Each pass starts with `All` or `Where`.
    class Package {
    public:
        Package& All()
        {
            return Where([](const Instance&) { return true; });
        }

        template <typename Predicate>
        Package& Where(Predicate wanted)
        {
            Properties.Clear();
            m_selected.clear();
            for (const Instance& instance : m_instances) {
                if (std::invoke(wanted, instance))
                    m_selected.push_back(&instance);
            }
            return *this;
        }

        bool IsEmpty() const { return m_selected.empty(); }

        // These give the shader one value for each selected instance.
        Package& Send(Platform::PropertyId id, float Instance::*member)
        {
            Properties.SetFloats(id, Gather(member, m_floats));
            return *this;
        }
        Package& Send(Platform::PropertyId id, Vec4 Instance::*member)
        {
            Properties.SetVectors(id, Gather(member, m_vectors));
            return *this;
        }

        /// One instanced call, or, given a master mesh, one draw of that with the matrices and the count sent as
        /// "worldMatrix" and "unitCount". `graphics` may be null. Nothing is drawn when no instance is selected.
        void Draw(Platform::Graphics* graphics, Platform::DrawCall call, const MasterMeshDrawing* master = nullptr)
        {
            call.Properties = &Properties;
            const std::span<const Mat4> matrices = Gather(&Instance::WorldMatrix, m_matrices);
            if (matrices.empty())
                return;
            if (master) {
                // A matrix goes as its four columns.
                Properties.SetVectors(WorldMatrices, {&matrices.front()[0], matrices.size() * 4});
                Properties.SetInt(UnitCount, static_cast<int>(matrices.size()));
                call.Mesh = master->Mesh;
                call.Transform = matrices.front();
            }
            if (graphics && master)
                graphics->Draw(call);
            else if (graphics)
                graphics->DrawInstanced(call, matrices);
        }

        Platform::PropertyBlock Properties;

    private:
        static constexpr Platform::PropertyId WorldMatrices = "worldMatrix", UnitCount = "unitCount";

        friend class InstanceBatcher;

        template <typename Value>
        std::span<const Value> Gather(Value Instance::*member, std::vector<Value>& buffer) const
        {
            buffer.resize(m_selected.size());
            for (std::size_t i = 0; i < buffer.size(); ++i)
                buffer[i] = m_selected[i]->*member;
            return buffer;
        }

        std::span<const Instance> m_instances;
        std::vector<const Instance*> m_selected;
        std::vector<float> m_floats;
        std::vector<Vec4> m_vectors;
        std::vector<Mat4> m_matrices;
    };

    void Add(const Instance& instance) { m_instances.push_back(instance); }

    /// Calls `draw(package)` for each package of the gathered instances, and forgets them. A package holds at most
    /// `packageSize` instances; at least one.
    template <typename DrawPackage>
    void Flush(DrawPackage draw, std::size_t packageSize = Instance::InstancePerPackage)
    {
        packageSize = std::max<std::size_t>(packageSize, 1);
        for (std::span<const Instance> rest = m_instances; !rest.empty();) {
            m_package.m_instances = rest.first(std::min(rest.size(), packageSize));
            rest = rest.subspan(m_package.m_instances.size());
            draw(m_package);
        }
        m_instances.clear();
    }

private:
    std::vector<Instance> m_instances;
    Package m_package;
};

} // namespace ZEVO::Engine::Presentation
