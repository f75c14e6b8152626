#pragma once
// libcurl's process-wide initialisation, done once per load of the library and balanced
// by a cleanup when the library is unloaded (libcurl counts its initialisations).
namespace zd::academic {

// Initialises libcurl on first use; returns false when that failed.
bool ensureCurlInitialised();

}  // namespace zd::academic
