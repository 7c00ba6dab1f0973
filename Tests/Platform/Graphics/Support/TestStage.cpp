/*
 * Sets up scenes for graphics tests, rendered either through an OpenGL ES context that needs no
 * window or through a NullDevice. RunFrames moves the clock, runs the scene and renders it while
 * an observer records the draw commands. A test then looks at those commands in Drawn, or reads
 * the pixels back with SavePicture, which also writes them to a PNG file.
 */
#include "Tests/Platform/Graphics/Support/TestStage.h"

#include "Platform/Core/Directories.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace ZEVO::Testing {

using namespace Platform;

namespace {

class SurfacelessContext final : public GlContext {
public:
    SurfacelessContext() : m_display(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr))
    {
        const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        if (eglInitialize(m_display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API))
            m_context = eglCreateContext(m_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, version);
        // m_context keeps its initial EGL_NO_CONTEXT when initialising or binding the API fails,
        // so this one check covers those failures as well as a refused context.
        if (m_context == EGL_NO_CONTEXT)
            throw std::runtime_error("EGL offers no OpenGL ES 3 context without a surface.");
    }

    // The display is shared by all contexts of the process, and stays initialised.
    ~SurfacelessContext() override
    {
        // EGL puts off destroying a context that is still current, so it is released first.
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
    }

    void MakeCurrent() override
    {
        if (eglGetCurrentContext() != m_context)
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
    }
    bool HasWindow() const override { return false; }
    void SwapBuffers() override {}

private:
    EGLDisplay m_display;
    EGLContext m_context = EGL_NO_CONTEXT;
};

} // namespace

std::unique_ptr<GraphicsDevice> CreateOffscreenGlDevice()
{
    return CreateGlDevice(std::make_unique<SurfacelessContext>());
}

void SavePicture(const Image& image, std::string_view name)
{
    WriteFile(ContentDirectory().parent_path() / "pictures" / (std::string(name) + ".png"), EncodePng(image));
}

// Members are built in the order of their declaration, so Graphics exists before Scene and is
// destroyed after it.
TestStage::TestStage(Backend backend, int width, int height)
    : Graphics(backend == Backend::Gl ? CreateOffscreenGlDevice() : std::make_unique<NullDevice>(), Assets)
{
    AddBasicServices(Scene);
    Scene.Provide(Graphics);
    Scene.Screen().Width = width;
    Scene.Screen().Height = height;
}

void TestStage::RunFrames(int count, double secondsEach)
{
    Graphics.DrawObserver = [this](const DrawCommand& command) { Drawn.push_back(command); };
    for (int i = 0; i < count; ++i) {
        // Emptied for each frame, so that only the last one's commands remain; a count of zero
        // leaves Drawn as it was.
        Drawn.clear();
        Clock.Advance(secondsEach);
        Scene.RunFrame([this] { Graphics.RenderFrame(Scene); });
    }
    Graphics.DrawObserver = nullptr;
}

Camera& TestStage::AddMainCamera(Vec3 position, Vec3 lookAt)
{
    SceneObject& object = Scene.Create("Main Camera");
    object.LocalPosition = position;
    object.LookAt(lookAt);
    Camera& camera = object.Add<Camera>();
    camera.IsMain = true;
    return camera;
}

Image TestStage::SavePicture(std::string_view name)
{
    Image picture = Graphics.ReadPixels();
    // The name has to be qualified, because the member of the same name hides the free function.
    Testing::SavePicture(picture, name);
    return picture;
}

::testing::Matcher<Color> ColorNear(Color expected, float tolerance)
{
    using ::testing::Field, ::testing::FloatNear;
    return ::testing::AllOf(Field("R", &Color::R, FloatNear(expected.R, tolerance)),
                            Field("G", &Color::G, FloatNear(expected.G, tolerance)),
                            Field("B", &Color::B, FloatNear(expected.B, tolerance)));
}

} // namespace ZEVO::Testing

// GoogleTest finds this through the namespace of Color, so it has to stay in that namespace for
// failed matches to print the channels.
void ZEVO::Platform::PrintTo(const Color& color, std::ostream* stream)
{
    *stream << '(' << color.R << ", " << color.G << ", " << color.B << ", " << color.A << ')';
}
