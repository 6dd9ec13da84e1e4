/*
 * Keeps the display tree and works out where its objects land on screen. Parents hold raw child
 * pointers and own none of them; both destructors cut the link from their own side. screenMatrix
 * folds local transforms and depths up to the root, and hit tests, bounds and globalToLocal build
 * on it.
 */
#include "engine/DisplayObject.h"

#include <algorithm>

#include "engine/Stage.h"

namespace eng {

DisplayObject::~DisplayObject() {
    if (parent_) parent_->removeChild(*this);
}

// Climbs to the root; null when that root is not a Stage, as in a detached subtree.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

double DisplayObject::worldDepth() const {
    double depth = 0;
    for (const DisplayObject* o = this; o; o = o->parent_) depth += o->z;
    return depth;
}

bool DisplayObject::screenMatrix(Matrix& out) const {
    Matrix m = localMatrix();
    double depth = z;
    for (const DisplayObject* o = parent_; o; o = o->parent_) {
        m = o->localMatrix() * m;
        depth += o->z;
    }
    const double s = Projection::scaleAt(depth);
    if (s <= 0) return false;
    // Scales about the vanishing point, which stays put: at s = 0.5, x = 360 maps to 180 + 180 =
    // 360, while x = 0 maps to 180.
    const Matrix toScreen{
        s, 0, 0, s, Projection::kVanishX * (1 - s), Projection::kVanishY * (1 - s)};
    out = toScreen * m;
    return true;
}

Vec2 DisplayObject::globalToLocal(float sx, float sy) const {
    Matrix m, inv;
    // A zero vector also stands for failure: the object is behind the eye, or a scale of 0 cannot
    // be inverted.
    if (!screenMatrix(m) || !m.invert(inv)) return Vec2{};
    return inv.apply(sx, sy);
}

namespace {

bool hitTree(const DisplayObject& o, const Matrix& m, float sx, float sy) {
    Matrix inv;
    if (m.invert(inv)) {
        const Vec2 l = inv.apply(sx, sy);
        if (o.hitContent(l.x, l.y)) return true;
    }
    if (const Container* c = o.asContainer()) {
        // Last child first, since later children are drawn on top; one hit ends the search.
        for (int i = c->numChildren() - 1; i >= 0; --i) {
            const DisplayObject& ch = c->childAt(i);
            const double s = Projection::scaleAt(ch.worldDepth());
            if (s <= 0) continue;
            Matrix cm;
            if (ch.screenMatrix(cm) && hitTree(ch, cm, sx, sy)) return true;
        }
    }
    return false;
}

void boundsTree(const DisplayObject& o, const Matrix& m, Rect& r) {
    o.contentBounds(m, r);
    if (const Container* c = o.asContainer()) {
        for (int i = 0; i < c->numChildren(); ++i) {
            const DisplayObject& ch = c->childAt(i);
            Matrix cm;
            if (ch.screenMatrix(cm)) boundsTree(ch, cm, r);
        }
    }
}

}  // namespace

bool DisplayObject::hitTestPoint(float sx, float sy) const {
    Matrix m;
    return screenMatrix(m) && hitTree(*this, m, sx, sy);
}

Rect DisplayObject::screenBounds() const {
    Rect r = Rect::empty();
    Matrix m;
    if (screenMatrix(m)) boundsTree(*this, m, r);
    return r;
}

Container::~Container() {
    for (DisplayObject* c : children_) c->parent_ = nullptr;
}

void Container::addChild(DisplayObject& child) {
    addChildAt(child, numChildren());
}

void Container::addChildAt(DisplayObject& child, int index) {
    if (child.parent_) child.parent_->removeChild(child);
    // Clamped after the removal above, which may have shortened this list: moving a child to index
    // 3 of its own 3-child container puts it at 2.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, &child);
    child.parent_ = this;
}

void Container::removeChild(DisplayObject& child) {
    if (child.parent_ != this) return;
    // The parent_ check guarantees that find succeeds; erasing end() would be undefined.
    children_.erase(std::find(children_.begin(), children_.end(), &child));
    child.parent_ = nullptr;
}

void Container::removeChildren() {
    for (DisplayObject* c : children_) c->parent_ = nullptr;
    children_.clear();
}

int Container::childIndex(const DisplayObject& child) const {
    auto it = std::find(children_.begin(), children_.end(), &child);
    return it == children_.end() ? -1 : int(it - children_.begin());
}

DisplayObject* Container::childByName(std::string_view n) const {
    for (DisplayObject* c : children_)
        if (c->name == n) return c;
    return nullptr;
}

}  // namespace eng
