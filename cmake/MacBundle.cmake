# macOS packaging: the application bundle's identity, its Info.plist with the camera usage text, and the
# hardened-runtime camera entitlement used when the bundle is signed. Only used when building on macOS.
if(APPLE)
    set_target_properties(orvane PROPERTIES
        MACOSX_BUNDLE TRUE
        MACOSX_BUNDLE_BUNDLE_NAME "${PROJECT_NAME}"
        MACOSX_BUNDLE_GUI_IDENTIFIER "${ORVANE_BUNDLE_ID}"
        MACOSX_BUNDLE_BUNDLE_VERSION "${PROJECT_VERSION}"
        MACOSX_BUNDLE_SHORT_VERSION_STRING "${PROJECT_VERSION}"
        MACOSX_BUNDLE_INFO_STRING "${PROJECT_DESCRIPTION}"
        MACOSX_BUNDLE_INFO_PLIST "${PROJECT_SOURCE_DIR}/assets/macos/Info.plist.in"
        XCODE_ATTRIBUTE_PRODUCT_BUNDLE_IDENTIFIER "${ORVANE_BUNDLE_ID}"
        XCODE_ATTRIBUTE_CODE_SIGN_ENTITLEMENTS "${PROJECT_SOURCE_DIR}/assets/macos/Orvane.entitlements"
        XCODE_ATTRIBUTE_ENABLE_HARDENED_RUNTIME YES)
endif()
