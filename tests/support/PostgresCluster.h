#pragma once
// The throw-away PostgreSQL cluster of a test process (scripts/pg-cluster.sh:
// an ordinary user, a private port of 127.0.0.1, a socket in its own folder).
// scripts/test.sh starts one for the whole run and names its folder in
// ZAV_TEST_PG_CLUSTER; without it the first use starts one for this process
// and the end of the process stops it. A cluster that cannot be started
// throws: the PostgreSQL tests fail, they never skip.
#include <libpq-fe.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#ifndef ZAV_SOURCE_DIR
#define ZAV_SOURCE_DIR "."
#endif

class PostgresCluster {
public:
    static PostgresCluster& shared() {
        static PostgresCluster cluster;
        return cluster;
    }

    // A new, empty database of the cluster, as a libpq address: a schema of
    // its own, first on the search path of every connection to the address
    // (cheaper than CREATE DATABASE, which writes a whole template copy to the
    // log that a restart then replays).
    std::string freshDatabase() {
        static std::atomic<int> made{0};
        const std::string name = "zav_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
        run("CREATE SCHEMA " + name);
        return base_ + "postgres?options=-csearch_path%3D" + name;
    }

    // Runs one statement on the cluster's maintenance database.
    void run(const std::string& sql) {
        PGconn* connection = PQconnectdb((base_ + "postgres").c_str());
        const bool connected = PQstatus(connection) == CONNECTION_OK;
        PGresult* result = connected ? PQexec(connection, sql.c_str()) : nullptr;
        const bool ok = result && PQresultStatus(result) == PGRES_COMMAND_OK;
        const std::string error = PQerrorMessage(connection);
        PQclear(result);
        PQfinish(connection);
        if (!ok) throw std::runtime_error("PostgresCluster: " + sql + ": " + error);
    }

    // Stops the server (an outage) and starts it again on the same port.
    void halt() { script("halt"); }
    void resume() { script("resume"); }

    ~PostgresCluster() {
        if (owned_) script("stop", false);
    }

private:
    PostgresCluster() {
        const char* given = std::getenv("ZAV_TEST_PG_CLUSTER");
        if (given && *given) {
            dir_ = given;
        } else {
            char name[] = "/tmp/zav-pg-XXXXXX";
            const int fd = ::mkstemp(name);
            if (fd >= 0) ::close(fd);
            std::filesystem::remove(name);  // the script makes the folder itself
            dir_ = name;
            owned_ = true;
            script("start");
        }
        std::ifstream port(dir_ + "/port");
        int number = 0;
        port >> number;
        if (number <= 0) throw std::runtime_error("PostgresCluster: no cluster in " + dir_);
        base_ = "postgresql://zav@127.0.0.1:" + std::to_string(number) + "/";
    }

    void script(const char* command, bool must = true) {
        const std::string line =
            "bash '" ZAV_SOURCE_DIR "/scripts/pg-cluster.sh' " + std::string(command) + " '" + dir_ + "' > /dev/null";
        if (std::system(line.c_str()) != 0 && must)
            throw std::runtime_error("PostgresCluster: pg-cluster.sh " + std::string(command) + " failed");
    }

    std::string dir_;
    std::string base_;
    bool owned_ = false;
};
