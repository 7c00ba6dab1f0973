// Decides what a ".prefab" or ".scene" file may say: its members, its components, and a `template` that it adjusts
// (`TreeReader`).

#include "Platform/Scene/Assets/ObjectTemplate.h"

#include "Platform/Core/Json.h"
#include "Platform/Scene/Assets/AssetCatalogue.h"
#include "Platform/Scene/Assets/Fields.h"

#include <fmt/core.h>

#include <unordered_map>

namespace ZEVO::Platform {

/// Makes all objects and components first and copies the fields afterwards, when every reference has a target.
class TreeCopier {
public:
    void Copy(const SceneObject& source, SceneObject& copy)
    {
        // Must be set before the walk, which compares every child with it.
        m_target = &copy;
        CopyStructure(source, copy);
        // A null handle is not in the map either, so it comes back as null.
        const CloneLookup lookup = [this](Tracked* original) {
            const auto found = m_copies.find(original);
            return found == m_copies.end() ? original : found->second;
        };
        // `lookup` needs the finished map: a component may refer to an object that the walk
        // reached after it.
        for (const auto& [from, to] : m_components)
            FieldsOf(*to).CopyFrom(FieldsOf(*from), lookup);
    }

private:
    // The name and active state of `source` itself are not copied; the caller decides on them. For
    // descendants both are set in the loop over the children.
    void CopyStructure(const SceneObject& source, SceneObject& copy)
    {
        m_copies[&source] = &copy;
        copy.Layer = source.Layer;
        copy.LocalPosition = source.LocalPosition;
        copy.LocalRotation = source.LocalRotation;
        copy.LocalScale = source.LocalScale;
        for (Component* original : source.Components()) {
            // Without a factory the component cannot be made again and is left out. A reference to
            // it then still leads to the original.
            if (!original->m_factory)
                continue;
            Component& component = copy.Add(original->m_factory);
            // Written directly because `SetEnabled` would go on to `Reconcile`, which can run
            // callbacks while the fields are still uncopied.
            component.m_enabled = original->m_enabled;
            m_copies[original] = &component;
            m_components.emplace_back(original, &component);
        }
        // Without the skip below, the copy would be copied into itself while it is still gaining
        // children.
        for (const SceneObject* original : source.Children()) {
            // An object may be cloned into its own tree.
            if (original == m_target)
                continue;
            SceneObject& child = copy.CreateChild(original->Name);
            child.SetActive(original->IsActiveSelf());
            CopyStructure(*original, child);
        }
    }

    const SceneObject* m_target = nullptr;
    std::unordered_map<const Tracked*, Tracked*> m_copies;
    std::vector<std::pair<Component*, Component*>> m_components;
};

namespace {

int ReadLayer(const Json& value)
{
    // An unknown name gives an empty value and a number outside the layers has no mask; both end
    // in the same error.
    const std::optional<int> layer = value.IsString() ? LayerNamed(value.AsString()) : value.AsInt();
    if (!layer || !MaskOf(*layer))
        throw std::runtime_error(fmt::format("{} is not a layer.", value.Dump()));
    return *layer;
}

/// Like the copier, reads the components' fields only once the whole tree stands.
class TreeReader {
public:
    TreeReader(AssetCatalogue& assets, SceneObject& root) : m_assets(assets), m_root(root) {}

    void Read(const Json& document)
    {
        // The first pass builds objects and components and only notes the settings, so a path may
        // name an object that stands later in the file. `m_components` points into `document`,
        // which must therefore live until the second pass is over.
        ReadObject(document, m_root);
        for (const auto& [component, settings] : m_components) {
            try {
                ReadFields(*settings, *component);
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception& error) {
                // The message names the object, the component's type and then, from
                // `ForEachMember`, the field.
                throw std::runtime_error(fmt::format("{}: {}: {}", component->Object().FullPath(),
                                                     settings->GetString("type"), error.what()));
            }
        }
    }

private:
    void ReadObject(const Json& json, SceneObject& object)
    {
        // Looked up ahead of the other members, wherever it stands in the file, so that they
        // adjust the copied tree instead of being overwritten by it.
        if (const Json* base = json.Find("template")) {
            const auto source = m_assets.Require<ObjectTemplate>(base->AsString());
            CopyObjectTree(source->Root, object);
            // `CopyObjectTree` leaves out the root's active state and name. The name is taken only
            // by an object that has none, such as a child just created, and a "name" member can
            // still replace it.
            object.SetActive(source->Root.IsActiveSelf());
            if (object.Name.empty())
                object.Name = source->Root.Name;
        }
        // This reader gets no root, as none of the members read here is a path.
        FieldReader(json, m_assets).ForEachMember([&](const std::string& key, const FieldReader& value) {
            if (key != "template")
                ReadMember(key, value, object);
        });
    }

    void ReadMember(std::string_view key, const FieldReader& value, SceneObject& object)
    {
        if (key == "name") {
            ReadValue(value, object.Name);
        } else if (key == "active") {
            object.SetActive(value.Read<bool>());
        } else if (key == "layer") {
            object.Layer = ReadLayer(value.Value());
        } else if (key == "position") {
            ReadValue(value, object.LocalPosition);
        } else if (key == "rotation") {
            ReadValue(value, object.LocalRotation);
        } else if (key == "scale") {
            ReadValue(value, object.LocalScale);
        } else if (key == "components") {
            ReadComponents(value.Value(), object);
        } else if (key == "children") {
            // Each item makes a new child, beside those that a template brought; none of these is
            // matched by name.
            for (const Json& child : value.Value().Items())
                ReadObject(child, object.CreateChild({}));
        } else {
            throw std::runtime_error("An object has no such setting.");
        }
    }

    void ReadComponents(const Json& list, SceneObject& object)
    {
        // A snapshot taken before anything is added, so it holds only what the template brought.
        // If that is one component of a type and the list names the type twice, the first entry
        // adjusts it and the second adds another.
        std::vector<Component*> inherited = object.Components();
        for (const Json& settings : list.Items()) {
            const std::string& type = settings.At("type").AsString();
            const ComponentFactory factory = m_assets.FindComponentType(type);
            if (!factory)
                throw std::runtime_error(fmt::format("There is no component type \"{}\".", type));
            Component* const component = TakeInherited(inherited, factory);
            m_components.emplace_back(component ? component : &object.Add(factory), &settings);
        }
    }

    /// A component that came with the object's template is adjusted rather than added a second time.
    static Component* TakeInherited(std::vector<Component*>& inherited, ComponentFactory factory)
    {
        if (inherited.empty())
            return nullptr;
        // A factory does not tell its class, so a sample is made for comparison and dropped on
        // return. The class's constructor thus runs once more, without an object. Only the exact
        // class matches, not one derived from it.
        const std::unique_ptr<Component> made = factory();
        const Component& sample = *made;
        for (Component* component : inherited) {
            if (typeid(*component) == typeid(sample)) {
                // Taken off the list so that a later entry cannot claim it again. The erase upsets
                // the loop's iterators, so the return has to follow at once.
                std::erase(inherited, component);
                return component;
            }
        }
        return nullptr;
    }

    void ReadFields(const Json& settings, Component& component)
    {
        // "enabled" is offered like a field through this local, which starts with the present
        // state and so keeps it when the file is silent. It is applied last, because `SetEnabled`
        // can run callbacks, and these should find the settings in place.
        bool enabled = component.IsEnabled();
        Fields fields = FieldsOf(component);
        fields.Add("enabled", enabled);
        FieldReader(settings, m_assets, &m_root).ReadFields(fields);
        component.SetEnabled(enabled);
    }

    AssetCatalogue& m_assets;
    SceneObject& m_root;
    std::vector<std::pair<Component*, const Json*>> m_components;
};

} // namespace

void ReadObjectTree(const AssetSource& source, SceneObject& root)
{
    // The parsed document is a temporary that lasts until `Read` returns, which covers the
    // pointers the reader keeps into it.
    TreeReader(source.Assets, root).Read(source.ParseJson());
}

void CopyObjectTree(const SceneObject& source, SceneObject& copy)
{
    TreeCopier().Copy(source, copy);
}

} // namespace ZEVO::Platform
