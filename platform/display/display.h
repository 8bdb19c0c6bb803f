#pragma once
// The display list: display objects, containers, shapes, bitmaps, loaders
// and the stage; timeline movie clips (movieclip.h) and text fields
// (textfield.h) have headers of their own, included at the end.
//
// Objects are shared, reference-counted (std::shared_ptr). A parent holds its
// children strongly; a child knows its parent by a plain pointer that the
// parent clears when it lets the child go, so a game that keeps a clip after
// the host unloaded it holds a detached but valid object.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clip/clipdef.h"
#include "platform/display/events.h"
#include "platform/display/geom.h"
#include "platform/display/graphics.h"

namespace rt {

class Container;
class MovieClip;
class Stage;
class Runtime;
class TextField;
class Shape;
class Bitmap;
class Loader;

using DisplayPtr = std::shared_ptr<DisplayObject>;
using ContainerPtr = std::shared_ptr<Container>;
using MovieClipPtr = std::shared_ptr<MovieClip>;

// Bumped by every change that can alter what is drawn; a renderer compares it
// with the value it last drew to skip frames where nothing changed.
uint64_t displayEpoch();
void bumpDisplayEpoch();

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    enum class Kind { Shape, Bitmap, Text, Container, MovieClip, Loader, Stage };

    explicit DisplayObject(Kind k) : kind_(k) {}
    ~DisplayObject() override;

    Kind kind() const { return kind_; }
    bool isContainer() const { return kind_ >= Kind::Container; }
    bool isMovieClip() const { return kind_ == Kind::MovieClip; }
    // Containers and text fields take pointer input; shapes and bitmaps give
    // their hits to their parent.
    bool isInteractive() const { return kind_ == Kind::Text || isContainer(); }

    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

    Container* parent() const { return parent_; }
    // Takes the object off its parent, if it has one.
    void removeFromParent();
    Stage* stage() const;          // null when not on the display list
    Runtime* runtime() const;      // through the stage, or the runtime the object was made in
    DisplayObject* root() const;   // the topmost ancestor below the stage (or itself)

    // Transform. Rotation is in degrees and reads back in -180..180.
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScaleX(v); setScaleY(v); }
    void setRotation(double deg);
    // Size of the bounds in the parent's space; setting it changes the scale.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    double alpha() const { return alpha_; }
    void setAlpha(double a);   // kept as set: no clamping
    bool visible() const { return visible_; }
    void setVisible(bool v);

    const ColorTransform& colorTransform() const { return color_; }
    void setColorTransform(const ColorTransform& c);

    // A mask limits drawing (and hits) to the mask's shape; the mask is not drawn.
    std::shared_ptr<DisplayObject> mask() const { return mask_.lock(); }
    void setMask(const std::shared_ptr<DisplayObject>& m);
    bool isMaskFor() const { return maskUsers_ > 0; }

    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    Matrix localMatrix() const;
    // Maps this object's space to the stage (or to the topmost ancestor).
    Matrix concatenatedMatrix() const;
    // Maps this object's space into target's space (null target: the global space).
    Matrix matrixTo(const DisplayObject* target) const;

    // Bounds of the content in the object's own space (children included).
    virtual Rect contentBounds() const = 0;
    // Bounds in target's space (null: global), rotation and scale included.
    Rect getBounds(const DisplayObject* target) const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // The pointer's last position in this object's own space.
    double mouseX() const { return mousePoint().x; }
    double mouseY() const { return mousePoint().y; }
    Point mousePoint() const;
    // Stage point inside the bounds; with shapeFlag, on the drawn geometry.
    bool hitTestPoint(double sx, double sy, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;
    // Geometry test in the object's own space (children included for containers).
    virtual bool hitLocal(double lx, double ly) const = 0;

    // Follow the pointer keeping the current offset, optionally bounded (in the parent's space).
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();

    bool dispatchEvent(Event& e) override;
    using EventDispatcher::dispatchEvent;

    // Internal: set by the timeline; code that sets a transform takes the child over.
    bool timelineControlled() const { return timelineControlled_; }
    int placementId() const { return placementId_; }
    void setTimelineState(const KeyState& s);
    void detachFromTimeline() { timelineControlled_ = false; }

    // Renderer's per-object cache.
    mutable std::shared_ptr<void> renderCache;
    // Bumped when the object's own content (art, text, frame) changes.
    uint64_t contentVersion() const { return contentVersion_; }
    void bumpContent();

    // The runtime an object was created in (for objects made before they reach a stage).
    void setHomeRuntime(Runtime* r) { home_ = r; }

protected:
    friend class Container;
    friend class MovieClip;
    Kind kind_;
    std::string name_;
    Container* parent_ = nullptr;
    Runtime* home_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, mouseEnabled_ = true;
    ColorTransform color_;
    std::weak_ptr<DisplayObject> mask_;
    int maskUsers_ = 0;
    bool timelineControlled_ = false;
    int placementId_ = 0;
    int timelineDepth_ = 0;
    uint64_t contentVersion_ = 0;
    void takeOver() { timelineControlled_ = false; }
    virtual void onStageChanged(Stage* s);
};

class Container : public DisplayObject {
public:
    explicit Container(Kind k = Kind::Container) : DisplayObject(k) {}
    ~Container() override;

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<DisplayPtr>& children() const { return children_; }
    DisplayPtr getChildAt(int i) const;
    DisplayPtr getChildByName(const std::string& n) const;
    // First descendant along a dotted path of instance names ("nr1.buttons").
    DisplayPtr getChildByPath(const std::string& path) const;
    int getChildIndex(const DisplayObject* c) const;  // -1 when not a child
    bool contains(const DisplayObject* c) const;       // itself or a descendant

    DisplayPtr addChild(const DisplayPtr& c);
    DisplayPtr addChildAt(const DisplayPtr& c, int index);
    DisplayPtr removeChild(const DisplayObject* c);
    DisplayPtr removeChildAt(int index);
    void removeChildren();
    void setChildIndex(const DisplayObject* c, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);

    template <class T>
    std::shared_ptr<T> childAs(const std::string& n) const {
        return std::dynamic_pointer_cast<T>(getChildByName(n));
    }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool buttonMode = false;

    // Art drawn beneath the children (the drawing API of sprites).
    Graphics& graphics();
    const Graphics* graphicsIfAny() const { return graphics_.get(); }
    void graphicsChanged() { bumpContent(); }

    Rect contentBounds() const override;
    bool hitLocal(double lx, double ly) const override;

protected:
    std::vector<DisplayPtr> children_;
    bool mouseChildren_ = true;
    std::unique_ptr<Graphics> graphics_;
    void adopt(const DisplayPtr& c);
    void release(DisplayObject* c);
    void onStageChanged(Stage* s) override;
    friend class MovieClip;
};

class Shape : public DisplayObject {
public:
    Shape() : DisplayObject(Kind::Shape) {}
    explicit Shape(std::shared_ptr<const ShapeData> art) : DisplayObject(Kind::Shape), art_(std::move(art)) {}

    const std::shared_ptr<const ShapeData>& art() const { return art_; }
    // Drawing by code goes on top of the authored art.
    Graphics& graphics() { bumpContent(); return graphics_; }
    const Graphics& graphicsConst() const { return graphics_; }
    // Marks the drawing as changed after calls through graphics().
    void graphicsChanged() { bumpContent(); }

    Rect contentBounds() const override;
    bool hitLocal(double lx, double ly) const override;

private:
    std::shared_ptr<const ShapeData> art_;
    Graphics graphics_;
};

class Bitmap : public DisplayObject {
public:
    Bitmap(std::string path, int w, int h) : DisplayObject(Kind::Bitmap), path_(std::move(path)), w_(w), h_(h) {}
    const std::string& path() const { return path_; }
    int pixelWidth() const { return w_; }
    int pixelHeight() const { return h_; }
    Rect contentBounds() const override { return {0, 0, double(w_), double(h_)}; }
    bool hitLocal(double lx, double ly) const override { return contentBounds().contains(lx, ly); }

private:
    std::string path_;
    int w_, h_;
};

// Loads a clip file into its own library and holds the root clip as its only child.
class Loader : public Container {
public:
    Loader() : Container(Kind::Loader) {}
    ~Loader() override;

    // Starts loading a clip file (path relative to the install directory,
    // without extension). "complete" or "ioError" is dispatched on the loader
    // at a later tick, never during this call.
    void load(Runtime& rt, const std::string& relPath);
    // Stops everything the clip holds, removes it and drops a pending load.
    void unload();
    // Drops a pending load without touching loaded content.
    void close();

    bool loaded() const { return content_ != nullptr; }
    bool pending() const { return pending_; }
    const std::string& error() const { return error_; }
    std::shared_ptr<MovieClip> content() const { return content_; }
    std::shared_ptr<const ClipFile> file() const { return file_; }
    // A new instance of one of the file's exported symbols, or null.
    DisplayPtr createSymbol(const std::string& exportName) const;

    // Internal: the runtime finishes the load.
    void finishLoad(std::shared_ptr<const ClipFile> file, const std::string& error, uint64_t ticket);
    uint64_t ticket() const { return ticket_; }

private:
    Runtime* rt_ = nullptr;
    std::shared_ptr<MovieClip> content_;
    std::shared_ptr<const ClipFile> file_;
    std::string error_;
    bool pending_ = false;
    uint64_t ticket_ = 0;
};

class Stage : public Container {
public:
    Stage(Runtime& rt, int width, int height);
    ~Stage() override;

    Runtime& runtime() const { return rt_; }
    int stageWidth() const { return w_; }
    int stageHeight() const { return h_; }
    void setStageSize(int w, int h);
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);

    // Modes kept for the content: "TL" and "noScale"; "normal", "fullScreen", "fullScreenInteractive".
    std::string align = "";
    std::string scaleMode = "showAll";
    std::string displayState = "normal";
    uint32_t color = 0xFFFFFF;

    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    void setMouse(double x, double y) { mouseX_ = x; mouseY_ = y; }

private:
    Runtime& rt_;
    int w_, h_;
    double frameRate_ = 24;
    double mouseX_ = 0, mouseY_ = 0;
};

// A new display object for a symbol: a movie clip (frame 1 built, timeline
// class applied), a shape, a bitmap or a text field.
DisplayPtr instantiateSymbol(const std::shared_ptr<const SymbolDef>& def, Runtime* rt);

// Name tests used to find content: exact, prefix, suffix, substring; in child order.
DisplayPtr findChild(const Container& c, const std::function<bool(const DisplayObject&)>& pred);
std::vector<DisplayPtr> findChildren(const Container& c, const std::function<bool(const DisplayObject&)>& pred);
bool startsWith(const std::string& s, const std::string& p);
bool endsWith(const std::string& s, const std::string& p);
bool containsText(const std::string& s, const std::string& p);

}  // namespace rt

// The display classes with files of their own: this header gives the whole
// display list.
#include "platform/display/movieclip.h"
#include "platform/display/textfield.h"
