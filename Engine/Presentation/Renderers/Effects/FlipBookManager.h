#pragma once

#include "Engine/Presentation/Renderers/Effects/SequenceImageAnimator.h"
#include "Engine/Presentation/Renderers/Framework/AnimatorManager.h"
#include "Engine/Presentation/Renderers/Framework/InstanceBatcher.h"
#include "Platform/Core/OrderedMap.h"

namespace ZEVO::Engine::Presentation {

/// Draws flip books on quads, in one batch for each sheet. A spawn ignores its placement, and nothing shows until the
/// owner of the id has written a `Transform`. `Instance` is built from that and the animator, and sends its own values.
template <typename Transform, typename Instance>
class FlipBookManager : public AnimatorManager<SequenceImageAnimator, Transform, UnknownId::Ignore> {
public:
    static constexpr int Layer = 1;

protected:
    void OnInit() override
    {
        this->ClearAnimators();
        this->m_typeNames.clear();
        m_sheets.Clear();
        m_master = {};
        if (!UseInstancing(this->GetScene()))
            m_master = {MakeMasterMesh(*m_quadMesh, static_cast<int>(Instance::InstancePerPackage))};
    }

    void AddDataCache(const std::string& name, const Platform::Material& source)
    {
        Sheet& sheet = m_sheets[name];
        sheet.IsAnimated = source.GetFloat("_Animated") != 0;
        sheet.Material = source.Clone();
        sheet.Material->SetKeyword("Animated", sheet.IsAnimated);
        sheet.Material->SetKeyword("Scripted", false);
        m_master.Prepare(*sheet.Material);
        this->AddTypeName(name);
    }

    /// A name that is not loaded gives an animator that is never drawn.
    int Spawn(const std::string& unitType, const Placement&, bool) override
    {
        const Sheet* sheet = m_sheets.Find(unitType);
        auto animator = std::make_unique<SequenceImageAnimator>(sheet ? sheet->Material.get() : nullptr);
        animator->Name = unitType;
        return this->Animators.Add(std::move(animator), Transform{});
    }

    void OnUpdate() override
    {
        this->Animators.ForEach([this, step = this->DeltaTime()](int id, SequenceImageAnimator& animator) {
            animator.UpdateAnimation(step);
            animator.UpdateTintColor(step);
            if (Sheet* sheet = m_sheets.Find(animator.Name); sheet && animator.IsVisible)
                sheet->Instances.Add(Instance::Of(animator, this->Animators.Transforms[id]));
        });
        for (auto& entry : m_sheets)
            Render(entry.second);
    }

private:
    struct Sheet {
        MaterialPtr Material;
        bool IsAnimated = false;
        InstanceBatcher<Instance> Instances;
    };

    void Render(Sheet& sheet)
    {
        sheet.Instances.Flush([&](auto& package) {
            package.All().Send("tintColor", &Instance::TintColor);
            if (sheet.IsAnimated)
                Instance::SendAnimation(package);
            package.Draw(this->FindGraphics(),
                         {.Mesh = m_quadMesh, .Material = sheet.Material, .Layer = Layer, .ReceiveShadows = false},
                         m_master.IfUsed());
        });
    }

    Platform::OrderedMap<std::string, Sheet> m_sheets;
    MeshPtr m_quadMesh = MakeUprightQuad();
    MasterMeshDrawing m_master;
};

} // namespace ZEVO::Engine::Presentation
