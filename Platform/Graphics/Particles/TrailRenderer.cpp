// Decides a trail's points, their life and the ribbon drawn through them.

#include "Platform/Graphics/Particles/TrailRenderer.h"

#include "Platform/Graphics/Components/Camera.h"
#include "Platform/Graphics/Graphics.h"
#include "Platform/Scene/Scene.h"

#include <algorithm>

namespace ZEVO::Platform {

void TrailRenderer::Describe(Fields& fields)
{
    Renderer::Describe(fields);
    fields.Add("Time", Time);
    fields.Add("StartWidth", StartWidth);
    fields.Add("EndWidth", EndWidth);
    fields.Add("Colors", Colors);
    fields.Add("PointSpacing", PointSpacing);
    fields.Add("Emitting", Emitting);
}

void TrailRenderer::OnDisable()
{
    // Dropping the points keeps a later enabling from drawing a ribbon from the old place to the
    // new one.
    Renderer::OnDisable();
    Clear();
}

void TrailRenderer::OnLateUpdate()
{
    const double now = GetScene().Time().Now;
    std::erase_if(m_points, [&](const Point& point) { return now - point.Birth >= Time; });
    const Vec3 position = Object().Position();
    // An object at rest adds nothing, so its trail runs out as the points age.
    if (!Emitting || (!m_points.empty() && m_points.back().Position == position))
        return;
    const std::size_t count = m_points.size();
    // The last point is replaced while it is too near the one before. With a spacing of 0.1 and
    // moves of 0.04, points 0.04 and 0.08 give way in turn; 0.12 stays, and 0.16 becomes the new
    // moving end.
    if (count >= 2 && glm::distance(m_points[count - 1].Position, m_points[count - 2].Position) < PointSpacing)
        m_points.pop_back();
    m_points.push_back({position, now});
}

void TrailRenderer::Submit(Graphics& graphics, const Camera& camera)
{
    float length = 0;
    for (std::size_t i = 1; i < m_points.size(); ++i)
        length += glm::distance(m_points[i - 1].Position, m_points[i].Position);
    // Fewer than two points, or points all in one place, have no length to divide by below.
    if (!(length > 0))
        return;
    if (!m_ribbon)
        m_ribbon = std::make_shared<Mesh>();
    m_ribbon->Clear();

    const Vec3 view = camera.Object().Forward();
    // The walk starts at the oldest point, so the share falls from 1 there to 0 at the object.
    // Segments of 1 and 3 give 1, 0.75 and 0.
    float fromStart = length;
    for (std::uint32_t i = 0; i < m_points.size(); ++i) {
        const Vec3 position = m_points[i].Position;
        // The direction at a point comes from both its neighbours, which smooths the corners; an
        // end point stands in for the neighbour it lacks.
        const Vec3 before = m_points[i > 0 ? i - 1 : 0].Position;
        const Vec3 after = m_points[std::min<std::size_t>(i + 1, m_points.size() - 1)].Position;
        fromStart -= glm::distance(before, position);
        // Rounding can leave a small negative rest at the last point.
        const float share = std::max(0.0f, fromStart / length);
        const Vec3 side = Normalized(glm::cross(after - before, view)) * (glm::mix(StartWidth, EndWidth, share) / 2);
        m_ribbon->Positions.insert(m_ribbon->Positions.end(), {position + side, position - side});
        m_ribbon->Uv0.insert(m_ribbon->Uv0.end(), {Vec2(share, 0), Vec2(share, 1)});
        m_ribbon->Colors.insert(m_ribbon->Colors.end(), 2, Colors.Evaluate(share));
        // Each point after the first joins its two vertices to the previous pair with two
        // triangles: for the second point, 0, 1, 3 and 0, 3, 2.
        if (const std::uint32_t v = 2 * i; i > 0)
            m_ribbon->Indices.insert(m_ribbon->Indices.end(), {v - 2, v - 1, v + 1, v - 2, v + 1, v});
    }
    graphics.Draw(MakeCall(m_ribbon, IdentityMatrix, "Unlit/Transparent"));
}

} // namespace ZEVO::Platform
