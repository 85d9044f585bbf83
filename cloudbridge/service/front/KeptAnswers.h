#pragma once

#include "cloudbridge/service/base/IdleTask.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _GBytes GBytes;
typedef struct _GMainContext GMainContext;
typedef struct _GSocket GSocket;

namespace cloudbridge::service {

/// The answers the front writes itself on connections kept for their next request (PlainGet's).
/// An answer begun is written on the loop's next turn, together with the others begun in this
/// one (the answers of one database result go out one after the other, their clients woken once
/// rather than between each two), its head and body as the socket takes them, never waiting, both
/// in one segment when they fit. `wrote` is told of each part written; `done` once the whole
/// answer is out (true: the connection's next wait is the caller's, who tells whether it keeps
/// the connection), or when the connection failed, was closed by another, or did not take the
/// answer within `within` (false). A connection not kept is closed here (and the connection gate
/// told), unless another closed it. An answer being written ends by itself, whoever made it;
/// those not yet begun when this ends are begun then. Runs on the loop's thread.
class KeptAnswers {
public:
    using Wrote = std::function<void(std::size_t bytes)>;
    /// Whether the connection is kept (only asked when the answer is out whole).
    using Done = std::function<bool(bool whole)>;

    explicit KeptAnswers(GMainContext* context);
    ~KeptAnswers();
    KeptAnswers(const KeptAnswers&) = delete;
    KeptAnswers& operator=(const KeptAnswers&) = delete;

    /// An answer on the socket (a reference of its own taken) with the body (a reference of its
    /// own taken, dropped once written or ended).
    void begin(GSocket* socket, std::string head, GBytes* body, std::chrono::milliseconds within, Wrote wrote, Done done);

private:
    struct Begun;
    void writeTurn();

    GMainContext* mContext;
    std::vector<std::unique_ptr<Begun>> mBegun;
    IdleTask mTurn;
};

}  // namespace cloudbridge::service
