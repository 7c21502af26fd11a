#pragma once
// Up to `size` open connections shared by the request threads. A lease hands
// one connection to one thread; connections are opened when needed, kept for
// the next request, and thrown away when they broke (healthy() false). When a
// broken one is found, the idle ones are closed too: after a database restart
// they are all dead, and the next requests then open fresh ones instead of
// failing one by one.
//
// Thread-safe.
#include "store/SqlConnection.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;

    // `wait`: how long a lease waits for a free connection before it throws
    // StoreError.
    ConnectionPool(Factory factory, int size, std::chrono::milliseconds wait);

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection* operator->() const { return connection_.get(); }
        SqlConnection& operator*() const { return *connection_; }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<SqlConnection> connection_;
    };

    // Throws StoreError when no connection can be had in time or opening one
    // fails.
    Lease lease();

private:
    void giveBack(std::unique_ptr<SqlConnection> connection);

    Factory factory_;
    const int size_;
    const std::chrono::milliseconds wait_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    int open_ = 0;  // idle plus leased
};
