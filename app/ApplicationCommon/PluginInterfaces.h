#pragma once

#include "platform/core/PluginInterfaces.h"

/// The plug-in interfaces live in platform/core, so that a plug-in library needs no app header;
/// the app names them as its own.
namespace app {
using platform::Bundle;
using platform::PluginParameters;
using platform::RecordFields;
using platform::PluginError;
using platform::OptionalError;
using platform::UserIdCompletion;
using platform::UserIdCodeCompletion;
using platform::ErrorCompletion;
using platform::ErrorCodeCompletion;
using platform::RecordsCompletion;
using platform::IInitPlugin;
using platform::IAnalyticsListener;
using platform::ISigninAnonymously;
using platform::ISigninUser;
using platform::ICreateUser;
using platform::IIsSignedin;
using platform::ISignOutUser;
using platform::ISignOutUserWithCompletion;
using platform::KeyringProblem;
using platform::KeptSessionCompletion;
using platform::IGetCurrentUserId;
using platform::IGetCurrentUser;
using platform::IAddUser;
using platform::IAddNewItem;
using platform::IDeleteItem;
using platform::IUpdateDisplayName;
using platform::IUpdateEmailAddress;
using platform::IDeleteUser;
using platform::ISendPasswordResetEmail;
using platform::IUpdatePassword;
using platform::IReadItemsInRange;
using platform::ITranslateError;
using platform::ISessionKeeping;
using platform::SessionEnd;
using platform::ICloudDatabase;
using platform::AuthErrorDomain;
}  // namespace app
