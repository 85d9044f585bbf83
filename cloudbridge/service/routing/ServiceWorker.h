#pragma once

#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/database/DatabaseHealth.h"
#include "cloudbridge/service/wire/ServiceRequest.h"
#include "cloudbridge/service/routing/ServiceRouter.h"
#include "cloudbridge/service/routing/ServiceShared.h"

#include <memory>
#include <string>
#include <variant>

namespace cloudbridge::service {

/// The state of one worker thread: its own database connection and the router over it. The
/// connection is made on the first request and made again after it broke (or the server ended
/// it while it idled), as the shared health allows (one try per delay while the database is
/// down); until then, and whenever the database cannot be reached, requests get the 503 of
/// their service. Its mails go to the process's mail queue.
class ServiceWorker {
public:
    ServiceWorker(std::string conninfo, const ServiceShared& shared, DatabaseHealth& health, MailQueue& mail)
        : mConninfo(std::move(conninfo)), mShared(shared), mHealth(health), mMail(mail) {}

    Answer handle(const ServiceRequest& request);
    /// A storage put's checks and claim (ServiceRouter::claimUpload): its refusal or its claim.
    std::variant<Answer, StorageService::Claimed> claimUpload(const ServiceRequest& request);
    /// What the relay made of a claimed put, recorded when the database can be reached: its answer.
    Answer recordUpload(const StorageService::Claimed& claimed, const StorageRelay::Outcome& stored);
    /// The work of the last request that waits until its answer has been handed back.
    void afterAnswer();
    /// Drops what has expired from the tables, when the database can be reached.
    void tidy();

private:
    bool connect();
    void drop();
    /// A fault of the database met by the request's work: the connection dropped when lost; its answer.
    Answer faulted(const DatabaseFault& fault, ServiceRequest::Kind kind);

    std::string mConninfo;
    const ServiceShared& mShared;
    DatabaseHealth& mHealth;
    MailQueue& mMail;
    std::unique_ptr<Connection> mConnection;
    std::unique_ptr<ServiceRouter> mRouter;
    std::uint64_t mEpoch = 0;
};

}  // namespace cloudbridge::service
