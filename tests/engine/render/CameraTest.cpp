/*
 * Checks the mapping between world and screen, the choice of the main camera and what the renderer
 * does without a backend. The expected points follow from the 540 by 960 screen that the fixture
 * sets: its centre is (270, 480), y counts upwards, and z carries the distance along the view
 * axis. Feeding such a point back, z included, must give the world position again.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// The screen size is set before each test because the expected pixels depend on it. The world is
// cleared afterwards so that no camera is left for Camera::main() to find in the next test.
class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { World::Clear(); }

    Camera* MakeCamera(const std::string& name, Vec3 position, Vec3 euler) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tolerance) << "component " << k;
}

}  // namespace

TEST_F(CameraTest, APointOnTheAxisProjectsToTheScreenCentreAtItsDistance) {
    Camera* camera = MakeCamera("Cam", {1, 2, 3}, {0, 0, 0});
    ExpectNear(camera->WorldToScreenPoint({1, 2, 13}), {270, 480, 10}, 1e-3f);
}

TEST_F(CameraTest, TheEdgesOfTheFieldOfViewProjectToTheScreenEdges) {
    Camera* camera = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
    camera->fieldOfView = 60;
    float d = 10;
    // fieldOfView is the full vertical angle, so half of 60 degrees reaches the top edge: 10 *
    // tan(30°) = 5.77. The width follows from the aspect ratio: 5.77 * 540 / 960 = 3.25.
    float halfHeight = d * std::tan(glm::radians(30.0f));
    float halfWidth = halfHeight * 540.0f / 960.0f;
    ExpectNear(camera->WorldToScreenPoint({0, halfHeight, d}), {270, 960, d}, 1e-2f);  // top
    ExpectNear(camera->WorldToScreenPoint({halfWidth, 0, d}), {540, 480, d}, 1e-2f);   // +x is to the right
    ExpectNear(camera->WorldToScreenPoint({-halfWidth, -halfHeight, d}), {0, 0, d}, 1e-2f);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenForATurnedCamera) {
    Camera* camera = MakeCamera("Cam", {0, 4, -7}, {20, 15, 0});
    for (Vec3 world : {Vec3(0, 0, 0), Vec3(2, 1, 8), Vec3(-3, 0.5f, 20)}) {
        Vec3 screen = camera->WorldToScreenPoint(world);
        // The point must lie in front of the camera for the way back to mean anything, since its
        // depth selects one point on the ray through the pixel.
        EXPECT_GT(screen.z, 0);
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
    }
    // Turned 90 degrees to the right (about y), the camera looks along +x.
    Camera* right = MakeCamera("Right", {0, 0, 0}, {0, 90, 0});
    ExpectNear(right->WorldToScreenPoint({5, 0, 0}), {270, 480, 5}, 1e-3f);
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedOneElseTheFirstEnabled) {
    Camera* first = MakeCamera("A", {0, 0, 0}, {0, 0, 0});
    Camera* tagged = MakeCamera("B", {0, 0, 0}, {0, 0, 0});
    // With no tag set, creation order decides. The steps below then remove the candidates one by
    // one, first through an inactive object and then through a disabled component, until none is
    // left.
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, HeadlessTheRendererDrawsNothingAndScreenshotsExplainWhy) {
    GameObject::Create("Box")->AddComponent<MeshRenderer>(PrimitiveType::Box)->color = Color(1, 0, 0, 0.5f);
    // The rest holds only without a backend, so the test stops here if one is installed.
    ASSERT_FALSE(Renderer::initialised());
    Renderer::Render();  // no GPU, no crash
    EXPECT_EQ(Renderer::drawCallsLastFrame(), 0);
    std::string error;
    EXPECT_FALSE(Renderer::SaveScreenshot("/tmp/never-written.png", error));
    EXPECT_NE(error.find("headless"), std::string::npos);
}
