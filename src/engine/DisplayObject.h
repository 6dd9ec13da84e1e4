#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Canvas;
class Container;
class Stage;

// A press on an object: touch-down or mouse-down. x, y are stage units.
struct PointerEvent {
    int id = 0;  // touch id; 0 for the mouse
    float x = 0;
    float y = 0;
};

class DisplayObject {
  public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    float x = 0, y = 0;
    float z = 0;         // depth: seen through the stage's perspective
    float rotation = 0;  // degrees, clockwise on screen
    float scaleX = 1, scaleY = 1;
    float alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;  // may be the target of a press
    std::string name;

    // Called for a press whose topmost target is this object or one of its children.
    std::function<void(const PointerEvent&)> onPress;

    Container* parent() const { return parent_; }
    Stage* stage() const;
    virtual Container* asContainer() { return nullptr; }
    virtual const Container* asContainer() const { return nullptr; }

    Matrix localMatrix() const { return Matrix::fromParts(x, y, rotation, scaleX, scaleY); }
    // Object units to screen units, perspective included; false when behind the eye.
    bool screenMatrix(Matrix& out) const;
    double worldDepth() const;
    Vec2 globalToLocal(float sx, float sy) const;

    // Exact test against the shapes of this object and its children.
    bool hitTestPoint(float sx, float sy) const;
    // On-screen bounding box of this object and its children.
    Rect screenBounds() const;
    bool hitTestObject(const DisplayObject& other) const {
        return screenBounds().overlaps(other.screenBounds());
    }

    // Drawing and testing of the object's own content, given its screen transform.
    virtual void drawContent(Canvas&, const Matrix&, float /*alpha*/) const {}
    virtual bool hitContent(float /*lx*/, float /*ly*/) const { return false; }
    virtual void contentBounds(const Matrix&, Rect&) const {}

  private:
    friend class Container;
    Container* parent_ = nullptr;
};

class Container : public DisplayObject {
  public:
    ~Container() override;
    Container* asContainer() override { return this; }
    const Container* asContainer() const override { return this; }

    // Adding puts the child on top; re-adding moves it to the top.
    void addChild(DisplayObject& child);
    void addChildAt(DisplayObject& child, int index);
    void removeChild(DisplayObject& child);
    void removeChildren();
    bool contains(const DisplayObject& child) const { return child.parent_ == this; }
    int numChildren() const { return int(children_.size()); }
    // Room for n children, so that adding up to that many later does not allocate.
    void reserveChildren(int n) { children_.reserve(size_t(n)); }
    DisplayObject& childAt(int i) const { return *children_[i]; }
    int childIndex(const DisplayObject& child) const;
    DisplayObject* childByName(std::string_view name) const;
    bool mouseChildren = true;

  private:
    std::vector<DisplayObject*> children_;
};

}  // namespace eng
