# Build-time settings of the client. They keep the names the product's other builds use, are fixed when
# the client is built, and reach the code through one generated header (src/core/buildsettings.h).
# The presets in CMakePresets.json set them for the local and the production build.

set(VITE_BACKEND "local" CACHE STRING "Vault server backend: \"local\" or \"firebase\"")
set(VITE_API_URL "" CACHE STRING "Origin of the vault server; empty takes the backend's default origin")
set(VITE_FIREBASE_PROJECT_ID "demo-orvane" CACHE STRING "Firebase project id")
set(VITE_FIREBASE_API_KEY "demo-api-key" CACHE STRING "Firebase web API key")
set(VITE_FIREBASE_APP_ID "" CACHE STRING "Firebase app id")
set(VITE_FIREBASE_AUTH_EMULATOR_URL "" CACHE STRING "Origin of the Firebase Auth emulator; empty for the real service")
set(publicWebHost "orvane.pelmarkworks.com" CACHE STRING "Host name of the product's public web site")

include(${CMAKE_CURRENT_LIST_DIR}/ReleaseSettings.cmake)
