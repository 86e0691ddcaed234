/*
 * Feeds raw pointer and key events to an EventInput and checks what a game would read back.
 * Presses, moves and releases arrive between frames, and beginFrame turns them into clicks, button
 * edges and key states, so the input tests send events, call it, then assert. A click travels from
 * the Button through a Binding to the Counter, whose tally shows how often it landed. The last two
 * tests use the same world to check Image fill and Camera conversions instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/content/scene_manager.h"
#include "platform/engine_components.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/ui.h"
#include "platform/input/event_input.h"
#include "platform/objects/class_builder.h"
#include "platform/objects/type_registry.h"
#include "platform/objects/world.h"
#include "platform/time/game_time.h"
#include "platform/time/random.h"
#include "platform/time/sequence_runner.h"
#include "platform/time/timer_queue.h"

namespace palisade {
namespace {

class Counter final : public Component {
public:
    int clicks = 0;
    void Hit() { ++clicks; }
    // The fixture looks the operation up by this string, so the two must change together.
    static void describe(ClassBuilder<Counter>& c) { c.op("Hit", &Counter::Hit); }
};

// A bare world with a canvas: one button in the middle over a full-screen "Shoot" area.
class UiInputTest : public ::testing::Test {
protected:
    UiInputTest() : sequences(time), timers(time), scenes({}) {
        registerEngineComponents(types);
        // Has to precede types.find<Counter>() below, whose result the binding dereferences to get
        // the operation.
        types.add<Counter>("Counter");
        Services s;
        s.time = &time;
        s.random = &random;
        s.soundRandom = &random;
        s.sequences = &sequences;
        s.timers = &timers;
        s.scenes = &scenes;
        s.types = &types;
        world = std::make_unique<World>(s);
        GameObject& canvas = world->createObject("Canvas");
        GameObject& shootArea = world->createObject("ShootArea", &canvas);
        auto& area = shootArea.addComponent<UiArea>();
        area.rect = RectPlacement{{0.5f, 0.5f}, {0, 0}, {1280, 720}, {0.5f, 0.5f}};
        shootArea.addComponent<VirtualButton>().buttonName = "Shoot";
        GameObject& buttonObject = world->createObject("Pause", &canvas);
        // Centred on the 1280x720 canvas, this spans x 590 to 690 and y 335 to 385: (640, 360)
        // hits the button, while (100, 100) lies on the Shoot area alone.
        buttonObject.addComponent<Image>().rect = RectPlacement{{0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}};
        button = &buttonObject.addComponent<Button>();
        counter = &buttonObject.addComponent<Counter>();
        Binding b;
        b.target = ObjectRef(&buttonObject);
        b.component = types.find<Counter>();
        b.operation = b.component->operation("Hit");
        button->onClick.push_back(b);
        input.setWorld(world.get());
    }

    // Declaration order matters: time must exist before the runner and the queue built from it,
    // and world follows the services it was given pointers to, so it is destroyed before them.
    GameTime time;
    Random random;
    SequenceRunner sequences;
    TimerQueue timers;
    SceneManager scenes;
    TypeRegistry types;
    std::unique_ptr<World> world;
    EventInput input;
    // Both point into objects the world owns and are valid only while the Pause object lives.
    Button* button = nullptr;
    Counter* counter = nullptr;
};

// The pointer drifts by (5, 2) between press and release but stays on the button, so the click
// counts. The second beginFrame shows that the first used it up.
TEST_F(UiInputTest, AButtonCallsItsOperationOncePerClickInTheInputPhase) {
    input.pointerPressed({640, 360});
    EXPECT_TRUE(button->isPressed());
    input.pointerReleased({645, 362});
    EXPECT_EQ(counter->clicks, 0) << "clicks wait for the frame's input phase";
    input.beginFrame();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_FALSE(button->isPressed());
    input.beginFrame();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(UiInputTest, ReleasingOutsideTheButtonIsNoClick) {
    input.pointerPressed({640, 360});
    input.pointerReleased({100, 100});
    input.beginFrame();
    EXPECT_EQ(counter->clicks, 0);
}

// The button keeps the whole gesture: with no down edge for Shoot, the release must not produce an
// up edge either.
TEST_F(UiInputTest, APressOnAButtonNeverReachesTheBattlefield) {
    input.pointerPressed({640, 360});
    input.beginFrame();
    EXPECT_FALSE(input.pointerHeld(0));
    EXPECT_FALSE(input.virtualButtonDown("Shoot"));
    input.pointerReleased({640, 360});
    input.beginFrame();
    EXPECT_FALSE(input.virtualButtonUp("Shoot"));
}

TEST_F(UiInputTest, VirtualButtonEdgesLastOneFrameAndThePointerIsHeldBetween) {
    input.pointerPressed({100, 100});
    input.beginFrame();
    EXPECT_TRUE(input.virtualButtonDown("Shoot"));
    EXPECT_TRUE(input.virtualButtonHeld("Shoot"));
    EXPECT_TRUE(input.pointerHeld(0));
    // A move is not a new press, so the next frame drops the down edge but keeps the hold and
    // takes the new position.
    input.pointerMoved({300, 200});
    input.beginFrame();
    EXPECT_FALSE(input.virtualButtonDown("Shoot"));
    EXPECT_TRUE(input.pointerHeld(0));
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 300.0f);
    input.pointerReleased({300, 200});
    input.beginFrame();
    EXPECT_TRUE(input.virtualButtonUp("Shoot"));
    EXPECT_FALSE(input.virtualButtonHeld("Shoot"));
    EXPECT_FALSE(input.pointerHeld(0));
    input.beginFrame();
    EXPECT_FALSE(input.virtualButtonUp("Shoot"));
}

TEST_F(UiInputTest, ACoverOverTheCanvasTakesEveryPressAndKey) {
    bool cardUp = true;
    // Captured by reference, so assigning cardUp later changes the answer without another
    // setCover.
    input.setCover([&] { return cardUp; });
    for (Vec2 at : {Vec2{640, 360}, Vec2{100, 100}}) {
        input.pointerPressed(at);
        input.keyPressed(113);
        input.beginFrame();
        EXPECT_FALSE(input.virtualButtonDown("Shoot") || input.pointerHeld(0) || input.keyDown(113));
        EXPECT_FALSE(button->isPressed());
        input.pointerReleased(at);
        input.beginFrame();
        EXPECT_FALSE(input.virtualButtonUp("Shoot"));
    }
    EXPECT_EQ(counter->clicks, 0);

    // A click begun before the card came up does not land on what it covers.
    cardUp = false;
    input.pointerPressed({640, 360});
    // Raised between press and release, because the release is what would complete the click.
    cardUp = true;
    input.pointerReleased({640, 360});
    input.beginFrame();
    EXPECT_EQ(counter->clicks, 0);
}

// No release is ever sent; the second beginFrame alone ends the key's down state.
TEST_F(UiInputTest, KeysGoDownForOneFrame) {
    input.keyPressed(113);
    input.beginFrame();
    EXPECT_TRUE(input.keyDown(113));
    input.beginFrame();
    EXPECT_FALSE(input.keyDown(113));
}

TEST_F(UiInputTest, FillIsClampedToTheBar) {
    Image& bar = world->createObject("Bar").addComponent<Image>();
    for (auto [given, shown] : {std::pair{0.75f, 0.75f}, {-0.1f, 0.0f}, {2.5f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}}) {
        bar.setFillAmount(given);
        EXPECT_FLOAT_EQ(bar.fillAmount(), shown) << "fill " << given;
    }
}

TEST_F(UiInputTest, CameraTurnsCanvasPointsIntoWorldPointsAndBack) {
    GameObject& eye = world->createObject("Camera");
    eye.setPosition({2.0f, 1.0f, -10.0f});
    Camera& camera = eye.addComponent<Camera>();
    camera.orthographicSize = 5.625f;
    // The eye stands at z = -10, so a depth of 10 lands on the z = 0 plane.
    const Vec3 centre = camera.screenToWorldPoint({640, 360, 10});
    EXPECT_NEAR(centre.x, 2.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 1.0f, 1e-5f);
    EXPECT_NEAR(centre.z, 0.0f, 1e-5f);
    // A size of 5.625 is half the view's height: 720 pixels span 11.25 units, or 64 pixels a unit,
    // so 1280 pixels span 20 and the corner lies 10 right and 5.625 up from the eye.
    const Vec3 corner = camera.screenToWorldPoint({1280, 720, 0});
    EXPECT_NEAR(corner.x, 2.0f + 10.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 1.0f + 5.625f, 1e-4f);
    // The opposite corner, (2 - 10, 1 - 5.625), must come back as the canvas origin.
    const Vec2 back = camera.worldToScreenPoint({-8.0f, -4.625f, 0});
    EXPECT_NEAR(back.x, 0.0f, 1e-3f);
    EXPECT_NEAR(back.y, 0.0f, 1e-3f);
}

} // namespace
} // namespace palisade
