#pragma once

#include "DB/RemoteDBDelegate.h"
#include "ApplicationCommon/DatabaseManager.h"

#include "common/text/String.h"

namespace app {

/// The remote database over the cloud framework: operations go to the database manager with
/// the framework's fixed library name, from which the plug-in's class name is formed when an
/// operation runs.
class FirebaseDBWrapper : public RemoteDBDelegate {
public:
    inline static const common::String LIBRARY_NAME{u"cloudbridge"};

    const common::String& getLibraryName() const { return LIBRARY_NAME; }
    const DatabaseManager& getDatabaseManager() const { return mDatabaseManager; }

private:
    DatabaseManager mDatabaseManager;
};

}  // namespace app
