// A fixed number of worker threads with a bounded queue of tasks. A task offered while every
// worker is busy and the queue is full is refused at once rather than queued without bound, so
// that a burst of requests is answered "busy" instead of piling up work the server cannot do.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mervik::server {

class WorkPool {
public:
    WorkPool(std::size_t workers, std::size_t queueCapacity);
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;
    // Tasks still queued are dropped; tasks running are waited for.
    ~WorkPool();

    // Queues the task; false when the queue is full (the task is not run).
    bool submit(std::function<void()> task);

    std::size_t workers() const { return threads_.size(); }
    std::size_t queueCapacity() const { return capacity_; }

private:
    void work();

    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::size_t idle_ = 0;  // workers waiting for a task: a task for each of them is not queued
    std::vector<std::thread> threads_;
};

}  // namespace mervik::server
