# Signed builds: with a certificate and its private key (scripts/sign), each
# program and the library is signed as soon as it is linked. The installer
# takes the calculator, the uninstaller and the library in as payload after
# that, so it carries them signed, and is signed itself when it is linked.
# A release is timestamped too (scripts/sign release); the tests' throwaway
# signing is not.
set(ZOLVAN_SIGN_CERT "" CACHE FILEPATH "Code-signing certificate (PEM); empty: no signing")
set(ZOLVAN_SIGN_KEY "" CACHE FILEPATH "The certificate's private key (PEM)")
set(ZOLVAN_SIGN_PASS_FILE "-" CACHE STRING "A file with the key's password; - for none")
set(ZOLVAN_SIGN_TIMESTAMP "" CACHE STRING "An RFC 3161 timestamp server's URL; empty: none")

# zolvan_sign(target): the target's file signed in place after each link.
function(zolvan_sign target)
  if(WIN32 AND ZOLVAN_SIGN_CERT)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/sign file ${ZOLVAN_SIGN_CERT} ${ZOLVAN_SIGN_KEY}
              ${ZOLVAN_SIGN_PASS_FILE} $<TARGET_FILE:${target}> ${ZOLVAN_SIGN_TIMESTAMP}
      VERBATIM)
  endif()
endfunction()
