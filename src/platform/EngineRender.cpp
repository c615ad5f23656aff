// The engine's drawing pass: each tree in order, with its lists' clips and effects.
#include "platform/Engine.h"

#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/ListLayout.h"
#include "platform/Outline.h"
#include "platform/Renderer.h"
#include "platform/Shadow.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace nebrix::platform {

// --- Render -----------------------------------------------------------------------------------

namespace {

// What a component is to the render walk, found once per class and kept on the component: the
// walk visits every shown component of every frame twice (digest and draw), and a cast for each
// kind was most of it.
enum DrawRole : uint8_t {
    // The roles are bits because one class can pass several of the casts. All seven together make
    // 127, so no real set equals the 0xFF that DrawRolesOf reads as not yet asked.
    kGroup = 1,
    kImage = 2,
    kText = 4,
    kEffect = 8,
    kOutline = 16,
    kShadow = 32,
    kList = 64,
};

uint8_t RolesOfClass(const Component* c) {
    // Per thread: engines on other threads (tests, tools) render too.
    thread_local std::unordered_map<const std::type_info*, uint8_t> known;
    const std::type_info* type = &typeid(*c);
    // A class with no role is remembered as 0 too, so its casts also run just once per thread.
    if (auto it = known.find(type); it != known.end()) return it->second;
    uint8_t roles = 0;
    if (dynamic_cast<const CanvasGroup*>(c)) roles |= kGroup;
    if (dynamic_cast<const Image*>(c)) roles |= kImage;
    if (dynamic_cast<const Text*>(c)) roles |= kText;
    if (dynamic_cast<const MeshEffect*>(c)) roles |= kEffect;
    if (dynamic_cast<const Outline*>(c)) roles |= kOutline;
    if (dynamic_cast<const Shadow*>(c)) roles |= kShadow;
    if (dynamic_cast<const ListLayout*>(c)) roles |= kList;
    known.emplace(type, roles);
    return roles;
}

}  // namespace

uint8_t DrawRolesOf(const Component* c) {
    // The answer sticks to the component, so it must not be asked for from a constructor: typeid
    // would name the base class then under construction.
    if (c->drawRoles_ == 0xFF) c->drawRoles_ = RolesOfClass(c);
    return c->drawRoles_;
}

namespace {

uint8_t RolesOf(const Component* c) {
    return DrawRolesOf(c);
}

// The first component of the object with the role, as GetComponent would find it.
template <class T>
T* WithRole(const GameObject* o, uint8_t role) {
    // The cast is unchecked, so callers must pass the role bit that belongs to T.
    for (auto& c : o->components())
        if (RolesOf(c.get()) & role) return static_cast<T*>(c.get());
    return nullptr;
}

// Gives the first enabled effect in component order, or null when there is none.
const MeshEffect* EffectOf(const GameObject* o) {
    for (auto& c : o->components())
        if (RolesOf(c.get()) & kEffect)
            if (auto* e = static_cast<const MeshEffect*>(c.get()); e->enabled) return e;
    return nullptr;
}

// A scrolled list shows its children only within its own rectangle along its axis (across it,
// cells may overhang, as they may take presses there).
ClipRect ListClip(const GameObject* o, const Affine2& world, const ClipRect& outer) {
    auto* list = WithRole<ListLayout>(o, kList);
    // A list that is off or does not scroll adds no clip of its own, and its children keep the
    // outer one.
    if (!list || !list->isActiveAndEnabled() || !list->Scrolls()) return outer;
    const float hx = o->size.x / 2, hy = o->size.y / 2;
    // All four corners are needed because under rotation any of them can be the extreme. An
    // unrotated vertical list 300 high at the origin gives y from -150 to 150, while x keeps
    // ClipRect's default bounds.
    const Vec2 corners[4] = {world.Apply(-hx, -hy), world.Apply(hx, -hy), world.Apply(hx, hy),
                             world.Apply(-hx, hy)};
    ClipRect view;
    float lo = ClipRect::kFar, hi = -ClipRect::kFar;
    for (Vec2 c : corners) {
        const float v = list->vertical ? c.y : c.x;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    (list->vertical ? view.y0 : view.x0) = lo;
    (list->vertical ? view.y1 : view.x1) = hi;
    // Intersecting means that a list nested in another can only narrow the view, not widen it.
    return outer.Intersect(view);
}

void RenderWalk(Renderer& r, GameObject* o, const Affine2& parentWorld, float alpha,
                const ClipRect& clip) {
    if (!o->activeSelf()) return;
    Affine2 world = parentWorld * o->LocalMatrix();
    uint8_t present = 0;
    // The group alphas are gathered before anything is drawn, so an Image listed ahead of its
    // CanvasGroup still fades. They multiply down the tree: 0.5 inside 0.5 gives 0.25. alpha is
    // passed by value, so siblings are not affected.
    for (auto& c : o->components()) {
        uint8_t roles = RolesOf(c.get());
        present |= roles;
        if (roles & kGroup) alpha *= static_cast<CanvasGroup*>(c.get())->alpha;
    }
    if (!(present & (kImage | kText))) {
        if (o->children().empty()) return;
        const ClipRect inner = present & kList ? ListClip(o, world, clip) : clip;
        // An empty view prunes the whole subtree, as nothing below could show.
        if (inner.Empty()) return;
        for (GameObject* ch : o->children()) RenderWalk(r, ch, world, alpha, inner);
        return;
    }
    // The object's own pictures go out before its children, so the children are drawn over them.
    for (auto& c : o->components()) {
        const uint8_t roles = RolesOf(c.get());
        if (roles & kImage) {
            auto* img = static_cast<Image*>(c.get());
            // Looks at the image's own alpha, not the group's: an image faded out by its group is
            // still sent.
            if (img->sprite.empty() && img->color.a <= 0) continue;
            Color col = img->color;
            // Changes a copy, so the fade does not build up in the component frame after frame.
            // groupAlpha below carries the same factor separately and is already part of this
            // colour.
            col.a *= alpha;
            DrawImageCommand cmd{
                img->sprite,        world, o->size, col, img->fillAmount, img->fillMethod,
                img->preserveAspect};
            if (img->material) cmd.textureOffset = img->material->mainTextureOffset;
            cmd.effect = EffectOf(o);
            cmd.groupAlpha = alpha;
            // This is the clip from outside, not the object's own list view, so a list's
            // background is not cut by its own scrolling area.
            cmd.clip = clip;
            r.Draw(cmd);
        } else if (roles & kText) {
            auto* t = static_cast<Text*>(c.get());
            if (t->text.empty()) continue;
            DrawTextCommand cmd{t->text,    world,       o->size,  t->color,
                                t->outline, t->fontSize, t->align, t->bold};
            // An Outline component replaces the outline colour set on the Text itself.
            if (auto* outline = WithRole<Outline>(o, kOutline)) {
                cmd.outline = outline->effectColor;
                cmd.outlineWidth = outline->effectDistance;
            }
            if (auto* shadow = WithRole<Shadow>(o, kShadow)) {
                cmd.shadow = shadow->effectColor;
                cmd.shadowOffset = shadow->effectDistance;
            }
            // Fading comes after the outline and shadow have been filled in, so the colours taken
            // from those components fade as well.
            cmd.color.a *= alpha;
            cmd.outline.a *= alpha;
            cmd.shadow.a *= alpha;
            cmd.effect = EffectOf(o);
            cmd.groupAlpha = alpha;
            cmd.clip = clip;
            r.Draw(cmd);
        }
    }
    if (o->children().empty()) return;
    const ClipRect inner = present & kList ? ListClip(o, world, clip) : clip;
    if (inner.Empty()) return;
    for (GameObject* ch : o->children()) RenderWalk(r, ch, world, alpha, inner);
}

}  // namespace

void Engine::RenderTo(Renderer& r) {
    r.BeginFrame();
    // Later roots are drawn over earlier ones. HitWalk relies on this same order to pick the
    // topmost object, so the two walks must change together.
    for (GameObject* root : roots_) RenderWalk(r, root, Affine2{}, 1.f, ClipRect{});
    r.EndFrame();
}

}  // namespace nebrix::platform
