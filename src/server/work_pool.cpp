/*
 * Runs tasks on a fixed set of threads that share one mutex-guarded deque and condition variable.
 * submit appends under the lock and wakes one worker. Each worker counts itself idle while it
 * waits, then runs the front task outside the lock. The destructor sets stopping_, clears the
 * queue and joins.
 */
#include "server/work_pool.hpp"

namespace mervik::server {

WorkPool::WorkPool(std::size_t workers, std::size_t queueCapacity) : capacity_(queueCapacity) {
    // A request for zero workers still gets one, so queued tasks always have a thread to run them.
    if (workers == 0) workers = 1;
    threads_.reserve(workers);
    for (std::size_t k = 0; k < workers; ++k) threads_.emplace_back([this] { work(); });
}

WorkPool::~WorkPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
}

bool WorkPool::submit(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Idle workers widen the bound: with capacity 2 and 3 workers waiting, up to 5 tasks can
        // be queued before one is refused.
        if (stopping_ || queue_.size() >= capacity_ + idle_) return false;
        queue_.push_back(std::move(task));
    }
    ready_.notify_one();
    return true;
}

void WorkPool::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            ++idle_;
            ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            --idle_;
            if (stopping_) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // A task reports its own failures; one that throws still leaves the worker serving.
        try {
            task();
        } catch (...) {
        }
    }
}

}  // namespace mervik::server
