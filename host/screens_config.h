#pragma once
// The app's only configuration values besides the catalogue and the stored
// language: the support e-mail shown on the settings panel and the two
// addresses its links open behind the parental gate.
namespace host::config {

inline constexpr const char* kSupportEmail = "support@example.org";
inline constexpr const char* kPrivacyPolicyUrl = "https://example.org/privacy";
inline constexpr const char* kTermsOfServiceUrl = "https://example.org/terms";

}  // namespace host::config
