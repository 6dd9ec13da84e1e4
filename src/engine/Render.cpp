/*
 * Draws a display tree depth first, each object before its children and those in index order, so
 * later ones land on top. Transform, depth and alpha accumulate down the recursion.
 */
#include "engine/Render.h"

namespace eng {

namespace {

void drawNode(const DisplayObject& o, const Matrix& parentWorld, double parentDepth,
              float parentAlpha, Canvas& canvas) {
    if (!o.visible || o.alpha <= 0) return;
    const Matrix world = parentWorld * o.localMatrix();
    const double depth = parentDepth + o.z;
    const double s = Projection::scaleAt(depth);
    if (s <= 0) return;
    const float alpha = parentAlpha * o.alpha;
    // Perspective stays out of world, which the children inherit; passing toScreen down would
    // apply it twice.
    const Matrix toScreen =
        Matrix{s, 0, 0, s, Projection::kVanishX * (1 - s), Projection::kVanishY * (1 - s)} * world;
    o.drawContent(canvas, toScreen, alpha);
    if (const Container* c = o.asContainer())
        for (int i = 0; i < c->numChildren(); ++i)
            drawNode(c->childAt(i), world, depth, alpha, canvas);
}

}  // namespace

void renderTree(const DisplayObject& root, Canvas& canvas) {
    drawNode(root, Matrix{}, 0.0, 1.0f, canvas);
}

}  // namespace eng
