# A release build talks to the real identity service and to a vault server somewhere else; without these it
# would build a client that cannot sign anyone in, so configuring stops here and names what is missing.
# Builds against the Auth emulator (the dev and bench presets) need none of them. Also runs on its own
# (cmake -DCMAKE_BUILD_TYPE=Release -DVITE_…=… -P ReleaseSettings.cmake), as the packaging tests do.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND "${VITE_FIREBASE_AUTH_EMULATOR_URL}" STREQUAL "")
    set(orvane_release_settings
        "VITE_API_URL|the vault server's address, such as https://vault.example.com"
        "VITE_FIREBASE_PROJECT_ID|the id of the Firebase project that signs people in"
        "VITE_FIREBASE_API_KEY|the web API key of that Firebase project")
    foreach(entry IN LISTS orvane_release_settings)
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 name)
        list(GET entry 1 meaning)
        # demo-api-key is the emulator's key, the default of a build that was given none.
        if("${${name}}" STREQUAL "" OR "${${name}}" STREQUAL "demo-api-key")
            message(FATAL_ERROR "${name} is not set: a release build needs ${meaning}. Give it with "
                                "-D${name}=… or in the settings file of scripts/package.")
        endif()
    endforeach()
    if(VITE_FIREBASE_PROJECT_ID MATCHES "^demo-")
        message(FATAL_ERROR "VITE_FIREBASE_PROJECT_ID is ${VITE_FIREBASE_PROJECT_ID}, a project that only the Auth "
                            "emulator knows: a release build needs the id of a real Firebase project.")
    endif()
endif()
