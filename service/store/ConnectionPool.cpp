/*
 * Lends out at most size_ connections. lease takes an idle one or opens one through the factory,
 * and the Lease destructor passes it to giveBack. giveBack keeps a healthy connection, but drops a
 * broken one together with every idle one. All of this is under mutex_, and freed_ wakes waiting
 * leases.
 */
#include "store/ConnectionPool.h"

#include "store/StoreError.h"

#include <utility>

ConnectionPool::ConnectionPool(Factory factory, int size, std::chrono::milliseconds wait)
    : factory_(std::move(factory)), size_(size < 1 ? 1 : size), wait_(wait) {}

ConnectionPool::Lease::Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
    : pool_(pool), connection_(std::move(connection)) {}

ConnectionPool::Lease::~Lease() { pool_.giveBack(std::move(connection_)); }

ConnectionPool::Lease ConnectionPool::lease() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!freed_.wait_for(lock, wait_, [this] { return !idle_.empty() || open_ < size_; }))
        throw StoreError("no database connection free");
    if (!idle_.empty()) {
        std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The slot is counted before unlocking, so other threads cannot go past size_ while the
    // factory connects without the lock. If opening fails, the slot is released and one waiter is
    // woken.
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, factory_());
    } catch (...) {
        lock.lock();
        --open_;
        freed_.notify_one();
        throw;
    }
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> connection) {
    if (!connection) return;
    std::vector<std::unique_ptr<SqlConnection>> closing;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (connection->healthy()) {
            idle_.push_back(std::move(connection));
        } else {
            closing.push_back(std::move(connection));
            for (auto& idle : idle_) closing.push_back(std::move(idle));
            idle_.clear();
            open_ -= static_cast<int>(closing.size());
        }
    }
    freed_.notify_all();
    // Connections close outside the lock: closing may wait on the network.
}
