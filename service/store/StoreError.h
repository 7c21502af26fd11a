#pragma once
// A store operation that could not be carried out: the database is
// unreachable, a statement failed or timed out, the pool had no connection to
// give. The service answers such a request with a "101" refusal; the request
// changed nothing (its transaction was rolled back).
#include <stdexcept>
#include <string>

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& what) : std::runtime_error(what) {}
};
