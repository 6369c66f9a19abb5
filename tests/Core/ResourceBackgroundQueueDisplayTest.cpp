#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/ResourceBackgroundQueue.h"
#include "Core/ResourceWorker.h"
#include "support/ResourceTestSupport.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

using ombel::DataManager;
using ombel::Resource;
using ombel::ResourceBackgroundQueue;
using ombel::ResourceRequest;
using ombel::ResourceResult;
using testsupport::RecordingListener;

// The queue without a display: results are handed over while windowOpen is set, OpenGL is never touched.
class ResourceBackgroundQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        KEOLI_REQUIRE_DISPLAY();
        manager = DataManager::getInstance();
        queue = ombel::DataManager::getInstance()->getBackgroundQueue();
        ResourceBackgroundQueue::Graphics graphics;
        graphics.windowReady = [this] { return windowOpen.load(); };
        graphics.flush = [this] { ++flushes; };
        graphics.workerContexts = false;
        queue->setGraphics(graphics);
        // Files that exist but are no PNG: background loads are queued and fail in the decoder.
        scratch.write("hero.png", "not a png");
        scratch.write("boss.png", "not a png");
    }
    void TearDown() override { testsupport::destroyResourceSingletons(); }

    Resource* loadInBackground(const std::string& name, RecordingListener* listener)
    {
        return manager->loadImage(name, scratch.path(name + ".png"), listener, true, "General");
    }

    /// Does what the worker does with the next request; false when none was taken.
    bool serveOne()
    {
        ResourceRequest request;
        request.resource = ResourceBackgroundQueue::notQueued();
        queue->popRequest(request);
        if (request.resource == ResourceBackgroundQueue::notQueued())
            return false;
        ResourceResult result;
        worker.perform(request, result, *queue);
        queue->pushResult(std::move(result));
        return true;
    }

    DataManager* manager = nullptr;
    ResourceBackgroundQueue* queue = nullptr;
    testsupport::ScratchDirectory scratch;
    ombel::ResourceWorker worker;
    std::atomic<bool> windowOpen{true};
    std::atomic<int> flushes{0};
};

TEST_F(ResourceBackgroundQueueTest, ALoadIsQueuedOnceAndRegisteredUndecoded)
{
    RecordingListener listener;
    Resource* image = loadInBackground("hero", &listener);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image, ResourceBackgroundQueue::notQueued());
    EXPECT_TRUE(image->isBackgroundLoad());
    EXPECT_EQ(manager->getImage("hero").get(), image) << "the same object is handed out before it is decoded";

    // Loading the name again returns the pending image and queues nothing; so does a second post.
    EXPECT_EQ(loadInBackground("hero", nullptr), image);
    EXPECT_EQ(ombel::DataManager::getInstance()->requestLoad(*image, true), ResourceBackgroundQueue::notQueued());

    EXPECT_TRUE(serveOne());
    EXPECT_FALSE(serveOne());
}

TEST_F(ResourceBackgroundQueueTest, AtMostOneResultPerUpdateAndNoneBeforeAWindowExists)
{
    RecordingListener heroListener;
    RecordingListener bossListener;
    Resource* hero = loadInBackground("hero", &heroListener);
    Resource* boss = loadInBackground("boss", &bossListener);
    ASSERT_TRUE(serveOne());
    ASSERT_TRUE(serveOne());

    windowOpen = false;
    queue->update();
    EXPECT_TRUE(heroListener.heard.empty());
    EXPECT_TRUE(bossListener.heard.empty());

    windowOpen = true;
    queue->update();
    ASSERT_EQ(heroListener.heard.size(), 1u);
    EXPECT_TRUE(bossListener.heard.empty());
    queue->update();
    ASSERT_EQ(bossListener.heard.size(), 1u);

    // Both decodes failed: the listeners hear it, and the names are forgotten so a later load is queued again.
    EXPECT_EQ(heroListener.heard[0].resource, hero);
    EXPECT_EQ(heroListener.heard[0].status, ResourceResult::LoadFailed);
    EXPECT_TRUE(heroListener.heard[0].holdsResource);
    EXPECT_EQ(bossListener.heard[0].resource, boss);
    EXPECT_FALSE(manager->getImage("hero"));
    Resource* again = loadInBackground("hero", nullptr);
    ASSERT_NE(again, ResourceBackgroundQueue::notQueued());
    EXPECT_TRUE(serveOne());
}

TEST_F(ResourceBackgroundQueueTest, CancellingAWaitingRequestDropsIt)
{
    struct Case
    {
        bool unload;
    };
    for (const Case c : {Case{true}, Case{false}})
    {
        RecordingListener listener;
        Resource* image = loadInBackground("hero", &listener);
        ASSERT_NE(image, ResourceBackgroundQueue::notQueued());
        queue->cancel(image, c.unload);
        queue->update();
        EXPECT_FALSE(queue->hasPendingRequests()) << c.unload;
        EXPECT_FALSE(serveOne()) << c.unload;
        EXPECT_TRUE(listener.heard.empty()) << c.unload;
        // Either way the never-filled image is gone and its name free for a new load.
        EXPECT_FALSE(manager->getImage("hero")) << c.unload;
        EXPECT_FALSE(queue->uncancel(image)) << c.unload;
        EXPECT_EQ(flushes.load(), c.unload ? 1 : 0) << c.unload;
        flushes = 0;
    }
}

TEST_F(ResourceBackgroundQueueTest, ACancelledRequestIsDroppedWhenTheWorkerPopsIt)
{
    Resource* image = loadInBackground("hero", nullptr);
    queue->cancel(image, true);
    EXPECT_FALSE(serveOne());
    EXPECT_FALSE(queue->hasPendingRequests());
    EXPECT_FALSE(manager->getImage("hero"));
}

TEST_F(ResourceBackgroundQueueTest, AResultCancelledWhileTheWorkerRanIsSwallowed)
{
    RecordingListener listener;
    Resource* image = loadInBackground("hero", &listener);
    ASSERT_TRUE(serveOne());
    queue->cancel(image, false);
    queue->update();
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(manager->getImage("hero"));
}

TEST_F(ResourceBackgroundQueueTest, PostingAgainRevivesACancelledResource)
{
    tools::SharedCounted<Resource> image(new ombel::Image("solo", scratch.path("hero.png")));
    ASSERT_EQ(ombel::DataManager::getInstance()->requestLoad(*image, true), image.get());
    queue->cancel(image.get(), true);
    // The new post is an equal request, so it is not queued again, but it lifts the cancel entry.
    EXPECT_EQ(ombel::DataManager::getInstance()->requestLoad(*image, true), ResourceBackgroundQueue::notQueued());
    EXPECT_FALSE(queue->uncancel(image.get()));
    EXPECT_TRUE(serveOne());
}

TEST_F(ResourceBackgroundQueueTest, CancelAllMarksEveryQueuedRequestForUnloading)
{
    loadInBackground("hero", nullptr);
    loadInBackground("boss", nullptr);
    queue->cancelAll();
    EXPECT_TRUE(queue->hasPendingRequests()) << "the requests stay until popped or purged";
    queue->update();
    EXPECT_FALSE(queue->hasPendingRequests());
    EXPECT_FALSE(manager->getImage("hero"));
    EXPECT_FALSE(manager->getImage("boss"));
}

TEST_F(ResourceBackgroundQueueTest, ABackgroundUnloadKeepsTheImageUntilItsListenersHeard)
{
    testsupport::RecordingListener listener;
    ombel::Image* image = new ombel::Image("hero", "hero.png");
    ASSERT_TRUE(manager->insertImage("hero", image));
    manager->registerName("hero", "General", true);
    tools::SharedCounted<Resource> watcher = manager->getImage("hero");

    EXPECT_EQ(manager->unloadImage("hero", &listener, true), 1);
    EXPECT_EQ(manager->getImage("hero").get(), image) << "released by the worker, not before";
    EXPECT_EQ(manager->unloadImage("hero", nullptr, true), 0) << "an equal unload is queued once";
    ASSERT_TRUE(serveOne());
    EXPECT_FALSE(manager->getImage("hero"));

    watcher.reset(); // only the result keeps the image now
    queue->update();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].status, ResourceResult::Unloaded);
    EXPECT_TRUE(listener.heard[0].holdsResource);
}

TEST_F(ResourceBackgroundQueueTest, AnUnloadOfAnImageNotLoadedIsNotQueued)
{
    tools::SharedCounted<Resource> image(new ombel::Image("hero", "hero.png"));
    EXPECT_EQ(ombel::DataManager::getInstance()->requestUnload(*image, true), 0);
    EXPECT_FALSE(queue->hasPendingRequests());
}

// Worker and main thread post, cancel and update at once; the manager's lock and the queue's locks are
// never held together in opposite orders, so this ends, and the thread sanitizer sees no race.
TEST_F(ResourceBackgroundQueueTest, WorkerAndMainThreadPostCancelAndUpdateConcurrently)
{
    for (int i = 0; i < 8; ++i)
        scratch.write("img" + std::to_string(i) + ".png", "not a png");
    queue->allocateWorkers();
    queue->startWorkers();

    RecordingListener listener;
    for (int round = 0; round < 300; ++round)
    {
        const std::string name = "img" + std::to_string(round % 8);
        Resource* image = loadInBackground(name, &listener);
        if (image != nullptr && image != ResourceBackgroundQueue::notQueued())
        {
            if (round % 3 == 0)
                queue->cancel(image, round % 2 == 0);
            if (round % 5 == 0)
                manager->unloadImage(name, nullptr, true);
        }
        if (round % 7 == 0)
            queue->cancelAll();
        if (round % 11 == 0)
            manager->releaseAll();
        queue->update();
        queue->anyWorkerBusy();
        std::this_thread::yield();
    }
    // The listener goes with this test: take it off the images that are left.
    ResourceBackgroundQueue::destroyInstance();
    for (int i = 0; i < 8; ++i)
    {
        tools::SharedCounted<Resource> left = manager->getImage("img" + std::to_string(i));
        if (left)
            left->removeListener(&listener);
    }
    EXPECT_EQ(ResourceBackgroundQueue::getExistingInstance(), nullptr);
}

} // namespace
