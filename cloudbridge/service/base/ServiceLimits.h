#pragma once

#include <chrono>
#include <cstddef>

namespace cloudbridge::service {

/// The brakes of the service that faces the internet, each a setting so that tests can use
/// small windows: sign-in failures per account and per client address before growing delays,
/// reset mails per recipient and per client address and window, and analytics events per
/// sender (account and client address) and window, the bytes all stored events may hold and
/// each sender's and each address block's share of them, and how long events are kept, new
/// accounts per window by the prefixes of the client's address, new identities of the identity
/// pool per client address and window, and what one identity of the pool may put into the store
/// per window; and the bounds of the database's work for one call.
struct ServiceLimits {
    using Seconds = std::chrono::duration<double>;

    int signInFreeFailures = 5;             // per account (its address as typed)
    int signInFreeFailuresPerClient = 20;   // per client address, over all accounts
    int signInFailuresPerAccount = 100;     // per account, of all client addresses together
    Seconds signInFirstDelay{1};            // after the free ones; doubles with each failure
    Seconds signInMaxDelay{900};
    Seconds signInWindow{3600};             // failures older than this are forgotten
    int mailsPerRecipient = 5;             // shared by the requesters' networks
    int mailsPerRecipientInAll = 25;       // of all client addresses together
    int mailRequestsPerClient = 20;
    Seconds mailWindow{3600};
    int eventsPerSender = 10000;
    Seconds eventsWindow{86400};
    std::size_t eventsTableBytes = std::size_t(1) << 30;  // what all stored events may hold
    std::size_t eventsSenderBytes = 0;  // what one sender's may hold; 0: a 64th of the table's bytes
    std::size_t eventsBlockBytes = 0;   // what one address block's may hold; 0: a 16th of the table's bytes
    Seconds eventsRetention{86400.0 * 60};  // older events are removed
    int identitiesPerClient = 100;  // new identities of the pool per client address and window
    Seconds identitiesWindow{3600};
    // New accounts, anonymous ones too, per window: per client address (an IPv6 one by its /64),
    // per /24 (an IPv6 /56), per /16 (an IPv6 /48), per /8 (an IPv6 /32) and in all.
    int signUpsPerClient = 100;
    int signUpsPerBlock = 1000;
    int signUpsPerNetwork = 10000;
    int signUpsPerWideNetwork = 30000;
    int signUpsPerService = 100000;
    Seconds signUpWindow{3600};
    long long storageObjectsPerIdentity = 100;      // objects one identity may put per window
    long long storageBytesPerIdentity = 20ll << 20;  // and their bytes
    Seconds storageWindow{3600};

    // Record reads and statements: the most one read's answer may hold (its records' text and
    // keys, and the path segments above them), how many reads larger than the loop makes itself
    // run at once (each on a connection of its own) and how many wait for those in all, the most
    // reads that wait on one connection, and how long any statement may take (then its
    // connection is broken and the call answered 503).
    std::size_t answerBytes = 16u << 20;
    std::size_t largeReads = 2;
    std::size_t largeReadQueue = 256;
    std::size_t readsPerConnection = 256;
    Seconds statementTimeout{10};

    /// What one sender's stored events may hold.
    std::size_t eventSenderShare() const { return eventsSenderBytes ? eventsSenderBytes : eventsTableBytes / 64; }
    /// What the stored events of one address block (an IPv4 /24), over all its addresses, may hold.
    std::size_t eventBlockShare() const { return eventsBlockBytes ? eventsBlockBytes : eventsTableBytes / 16; }
};

}  // namespace cloudbridge::service
