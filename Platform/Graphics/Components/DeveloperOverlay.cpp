// Decides whether a pointer belongs to the developer's overlay (`DeveloperOverlay::WantsPointerAt`), and draws its
// windows.

#include "Platform/Graphics/Components/DeveloperOverlay.h"

#include "Platform/Core/ScopeExit.h"
#include "Platform/Graphics/Files/InstalledFonts.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"

#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace ZEVO::Platform {

namespace {

// Used twice: `CreateContext` tells the library which index stands for each key, and `FeedInput`
// sets the state at that index. The index is the value of our `Key`, which must therefore fit into
// `KeysDown`.
constexpr std::pair<ImGuiKey, Key> EditingKeys[] = {
    {ImGuiKey_Tab, Key::Tab},         {ImGuiKey_LeftArrow, Key::LeftArrow}, {ImGuiKey_RightArrow, Key::RightArrow},
    {ImGuiKey_UpArrow, Key::UpArrow}, {ImGuiKey_DownArrow, Key::DownArrow}, {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},         {ImGuiKey_Delete, Key::Delete},       {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Return},    {ImGuiKey_Escape, Key::Escape},       {ImGuiKey_Space, Key::Space}};

/// The window library takes whatever its allocator returns, null included, and writes through it: a failed
/// allocation fails here as it does in the rest of the program.
void* AllocateOrThrow(std::size_t size, void*)
{
    if (void* const block = std::malloc(size))
        return block;
    throw std::bad_alloc();
}

void Release(void* block, void*)
{
    std::free(block);
}

// Turns one draw list into a mesh. The library counts y down from the top and the screen counts it
// up from the bottom: at a height of 1080, a vertex at y 100 lands at 980. The indices of all the
// list's commands go in together, and `DrawFrame` picks each command's range.
void FillMesh(const ImDrawList& list, float screenHeight, Mesh& mesh)
{
    mesh.Clear();
    for (const ImDrawVert& vertex : list.VtxBuffer) {
        const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
        mesh.Positions.emplace_back(vertex.pos.x, screenHeight - vertex.pos.y, 0);
        mesh.Uv0.emplace_back(vertex.uv.x, vertex.uv.y);
        mesh.Colors.push_back({color.x, color.y, color.z, color.w});
    }
    mesh.Indices.assign(list.IdxBuffer.begin(), list.IdxBuffer.end());
}

/// The file of an installed bold face of the family, or nothing.
std::optional<std::string> FindBoldFace(const char* family)
{
    FcConfig* const installed = FcInitLoadConfigAndFonts();
    // The configuration is this function's own and has to be destroyed on every way out.
    const ScopeExit release([installed] { FcConfigDestroy(installed); });
    const std::optional<InstalledFace> face = MatchInstalledFamily(installed, family, true);
    // The match may be a face that is not bold, which would be no different from having none.
    if (!face || !face->IsBold)
        return std::nullopt;
    return face->File;
}

} // namespace

DeveloperOverlay::DeveloperOverlay()
{
    SortingOrder = std::numeric_limits<int>::max();
}

DeveloperOverlay::~DeveloperOverlay()
{
    // There is no context if the overlay was never drawn. The fonts, `m_boldFont` among them, go
    // with it.
    if (m_context)
        ImGui::DestroyContext(m_context);
}

void DeveloperOverlay::CreateContext()
{
    // Must come first, since the context itself is allocated through these functions and later
    // released through them.
    ImGui::SetAllocatorFunctions(AllocateOrThrow, Release);
    m_context = ImGui::CreateContext();
    // The library makes a new context current only if there is none yet, and another overlay may
    // have one.
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    // Keeps the library from reading and writing a settings file.
    io.IniFilename = nullptr;
    for (const auto& [theirs, ours] : EditingKeys)
        io.KeyMap[theirs] = static_cast<int>(ours);

    // The built-in face stays the first, and so the default.
    io.Fonts->AddFontDefault();
    if (const std::optional<std::string> bold = FindBoldFace(BoldFamily))
        m_boldFont = io.Fonts->AddFontFromFileTTF(bold->c_str(), BoldFontPixels);

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // This call builds the atlas, so all fonts must have been added by now. The pixels remain the
    // library's; the texture gets a copy, four bytes to a pixel: 131072 for an atlas of 512 by 64.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    m_font = std::make_shared<Texture>(width, height, TextureFormat::Rgba8, Bytes(pixels, pixels + width * height * 4));
    m_mesh = std::make_shared<Mesh>();
}

Vec2 DeveloperOverlay::Pointer() const
{
    const InputState& input = GetScene().Input();
    // The first touch goes before the mouse.
    return input.Touches().empty() ? input.MousePosition() : input.Touches()[0].Position;
}

bool DeveloperOverlay::WantsPointer() const
{
    return WantsPointerAt(Pointer());
}

bool DeveloperOverlay::AnyWantsPointer(Scene& scene, int pointerId)
{
    const InputState& input = scene.Input();
    // Stands if no touch has the id, as with the id of a mouse pointer.
    Vec2 pixel = input.MousePosition();
    for (const Touch& touch : input.Touches()) {
        if (touch.FingerId == pointerId)
            pixel = touch.Position;
    }
    return std::ranges::any_of(scene.FindAll<DeveloperOverlay>(),
                               [pixel](const DeveloperOverlay* overlay) { return overlay->WantsPointerAt(pixel); });
}

bool DeveloperOverlay::WantsPointerAt(Vec2 pixel) const
{
    // The areas of the last drawn frame outlive it, and must not claim the pointer once the
    // overlay stops.
    if (!IsRunning())
        return false;
    // During a drag or under a modal popup, points outside the windows belong to the overlay too.
    if (m_holdsPointer)
        return true;
    const Vec2 point{pixel.x, GetScene().Screen().Size().y - pixel.y};
    return std::ranges::any_of(m_windowAreas, [point](const Rect& area) { return area.Contains(point); });
}

// Needs this overlay's context to be current, and must run before `NewFrame`, which evaluates the
// input.
void DeveloperOverlay::FeedInput()
{
    Scene& scene = GetScene();
    const InputState& input = scene.Input();
    const Vec2 screen = scene.Screen().Size();
    const Touch* const touch = input.Touches().empty() ? nullptr : &input.Touches()[0];
    const Vec2 pointer = Pointer();

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {screen.x, screen.y};
    // The library demands a step above zero.
    io.DeltaTime = std::max(scene.Time().UnscaledDelta, 1e-6f);
    io.MousePos = {pointer.x, screen.y - pointer.y};
    for (int button = 0; button < 3; ++button)
        io.MouseDown[button] = input.IsDown(MouseButton(button));
    // A touch acts as the left button. In the frame in which it ends, the button goes up while
    // `Pointer` still gives the touch's position, so the click lands there.
    io.MouseDown[0] |= touch && touch->Phase < TouchPhase::Ended;
    io.MouseWheel = input.Scroll().y;
    for (const auto& [theirs, ours] : EditingKeys)
        io.KeysDown[static_cast<int>(ours)] = input.IsDown(ours);
    io.AddInputCharactersUTF8(input.Text().c_str());
}

void DeveloperOverlay::DrawOverlay(Graphics& graphics)
{
    if (!m_context)
        CreateContext();
    // The current context is global to the library, and each overlay has its own.
    ImGui::SetCurrentContext(m_context);
    FeedInput();
    ImGui::NewFrame();
    {
        // Closes the frame even if `OnDrawWindows` throws; the next `NewFrame` must not find one
        // still open.
        const ScopeExit finish([] { ImGui::Render(); });
        OnDrawWindows();
    }
    KeepWindowAreas();
    m_wantsKeyboard = ImGui::GetIO().WantCaptureKeyboard;
    DrawFrame(graphics);
}

void DeveloperOverlay::KeepWindowAreas()
{
    // The flag that the library raises is a frame behind the pointer: it tests where the pointer was against the
    // windows of the frame before. The areas are tested against the pointer of the frame that asks, as the library's
    // own hover test will do in its next frame: with the same windows, and the same margin around resizable ones.
    const ImGuiContext& context = *ImGui::GetCurrentContext();
    const ImGuiIO& io = context.IO;
    m_windowAreas.clear();
    for (const ImGuiWindow* window : context.Windows) {
        // The library keeps windows in this list after they cease to be shown. Those that take no
        // mouse input let the pointer through to what lies behind.
        if (!window->Active || window->Hidden || (window->Flags & ImGuiWindowFlags_NoMouseInputs))
            continue;
        ImRect area = window->OuterRectClipped;
        const bool fixedSize = window->Flags & (ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_NoResize |
                                                ImGuiWindowFlags_AlwaysAutoResize);
        area.Expand(fixedSize || !io.ConfigWindowsResizeFromEdges ? context.Style.TouchExtraPadding
                                                                  : context.WindowsHoverPadding);
        // These keep the library's downward y; `WantsPointerAt` flips its point to match.
        m_windowAreas.push_back({area.Min.x, area.Min.y, area.GetWidth(), area.GetHeight()});
    }
    const bool held = std::ranges::any_of(io.MouseDown, [](bool down) { return down; });
    // The library's flag alone would also be true for mere hovering, which the areas answer
    // better. With a button down it means that the press belongs to the library, wherever the
    // pointer has moved since.
    m_holdsPointer = io.WantCaptureMouse && (held || ImGui::GetTopMostPopupModal());
}

void DeveloperOverlay::DrawFrame(Graphics& graphics)
{
    const ImDrawData& frame = *ImGui::GetDrawData();
    const float height = frame.DisplaySize.y;
    PropertyBlock properties;
    properties.SetTexture(Property::MainTexture, m_font);
    properties.SetDepth(Comparison::Off, false);
    // One mesh serves all lists and is refilled for each, which relies on `DrawNow` being done
    // with it on return.
    DrawCall call{.Mesh = m_mesh, .Material = graphics.SharedMaterial("Unlit/Transparent"), .Properties = &properties};
    for (const ImDrawList* list : std::span(frame.CmdLists, static_cast<std::size_t>(frame.CmdListsCount))) {
        FillMesh(*list, height, *m_mesh);
        for (const ImDrawCmd& command : list->CmdBuffer) {
            const ImVec4 clip = command.ClipRect;
            call.Range = {command.IdxOffset, command.ElemCount};
            // The clip rectangle gives left, top, right and bottom with y down; the scissor takes
            // its lower left corner and size. At a height of 1080, (100, 50, 300, 250) becomes
            // (100, 830, 200, 200).
            call.Scissor = {clip.x, height - clip.w, clip.z - clip.x, clip.w - clip.y};
            graphics.DrawNow(call);
        }
    }
}

} // namespace ZEVO::Platform
