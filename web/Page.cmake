# Puts the style and the scripts into the page's template: one file.  The
# module's factory comes first, the page's script that uses it after it.
# The page names the add-on's version and links the pilot's guide at GUIDE
# (a path relative to the page).
#   cmake -DTEMPLATE=preview.html -DSTYLE=preview.css -DFACTORY=factory.js
#         -DPAGE_SCRIPT=preview.js -DVERSION=1.2.3 -DGUIDE=../guide.html
#         -DPAGE=out.html -P Page.cmake
file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
set(script "")
foreach(part "${FACTORY}" "${PAGE_SCRIPT}")
  file(READ "${part}" text)
  string(APPEND script "${text}\n")
endforeach()
# Inside a script element the text must not close it.
string(TOLOWER "${script}" lowered)
string(FIND "${lowered}" "</script" at)
if(at GREATER -1)
  message(FATAL_ERROR "${FACTORY} or ${PAGE_SCRIPT} holds </script at ${at}")
endif()
foreach(value VERSION GUIDE)
  if("${${value}}" STREQUAL "" OR "${${value}}" MATCHES "[\"<>&]")
    message(FATAL_ERROR "give -D${value}= a plain text for the page")
  endif()
endforeach()
foreach(mark PREVIEW_STYLE PREVIEW_SCRIPT PREVIEW_VERSION PREVIEW_GUIDE)
  string(FIND "${page}" "@${mark}@" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no @${mark}@")
  endif()
endforeach()
# The short texts first: the style and the scripts are not searched again.
string(REPLACE "@PREVIEW_VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@PREVIEW_GUIDE@" "${GUIDE}" page "${page}")
string(REPLACE "@PREVIEW_STYLE@" "${style}" page "${page}")
string(REPLACE "@PREVIEW_SCRIPT@" "${script}" page "${page}")
file(WRITE "${PAGE}" "${page}")
