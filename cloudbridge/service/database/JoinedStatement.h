#pragma once

#include "cloudbridge/service/database/Connection.h"

#include <cstddef>
#include <string>
#include <vector>

struct pg_result;

namespace cloudbridge::service {

/// Several runs of one statement as one: the server reads, plans and starts a statement once
/// for all of them, which costs it more than running a small read. The joined text takes each
/// of the statement's parameters as an array of text (the kth run's value the kth element),
/// runs the statement once for each place of the arrays, beside the others' in one snapshot,
/// and answers each run's rows in their order after its ordinal (from 1). The statement must
/// be one SELECT that only reads, each parameter used as text or cast from it ($2::bigint).
class JoinedStatement {
public:
    /// The joined text of `sql`, whose parameters are $1 to $`parameters` (a $ inside a literal,
    /// a quoted name or a comment is left as it is).
    static std::string textOf(const std::string& sql, std::size_t parameters);
    /// An array's literal of the values, each quoted as the server reads it back whole.
    static std::string arrayOf(const std::vector<const std::string*>& values);
    /// Each run's result, `runs` of them, taken from the joined statement's (TUPLES_OK): the rows
    /// of the kth run in their order, without the ordinal, its columns as the statement's own.
    /// None when a row's ordinal is not one of the runs.
    static std::vector<Connection::Result> split(const pg_result* joined, std::size_t runs);
};

}  // namespace cloudbridge::service
