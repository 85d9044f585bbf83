#pragma once

#include <memory>

namespace common {
class OnboardingDisplayWriter;
}

namespace app {

/// A new page writer for onboarding screens over the library of the shared application
/// context, for the app (export type APP), its base URL the run-time assets folder. None when
/// there is no context or library yet. Every call makes a new writer.
std::unique_ptr<common::OnboardingDisplayWriter> getOnboardingDisplayWriter();

/// Gives the onboarding pages their page writer and background colours (both through
/// getOnboardingDisplayWriter); the program calls this once at start-up.
void installOnboardingPageWriters();

}  // namespace app
