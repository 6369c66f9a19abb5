#ifndef TESTS_E2E_SUPPORT_E2EPATHS_H
#define TESTS_E2E_SUPPORT_E2EPATHS_H

#include <filesystem>

/// The places the end-to-end test programs share, from their compile definitions: every program including this
/// header is built with KEOLI_E2E_DRIVER, KEOLI_E2E_ROUTES, KEOLI_E2E_WALKS and KEOLI_E2E_ARTIFACTS.
namespace testsupport::e2e
{

/// The keoli_e2e driver program.
inline const std::filesystem::path Driver = KEOLI_E2E_DRIVER;
/// The folder of the routes' scripts (tests/e2e/routes).
inline const std::filesystem::path Routes = KEOLI_E2E_ROUTES;
/// The folder of the walks' scripts (tests/e2e/walks).
inline const std::filesystem::path Walks = KEOLI_E2E_WALKS;
/// The folder below the build that keeps the runs' artefacts.
inline const std::filesystem::path Artifacts = KEOLI_E2E_ARTIFACTS;

} // namespace testsupport::e2e

#endif
