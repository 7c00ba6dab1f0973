# Run at build time for each library: its files may include only headers from the folders that it links.

include("${STAMP}.cmake")
list(JOIN VISIBLE "|" visible)

foreach(file IN LISTS FILES)
    file(STRINGS "${file}" includes REGEX "^#include (\"|<(Platform|Engine|Game|Tools|Tests)/)")
    list(FILTER includes EXCLUDE REGEX "^#include \"(${visible})/")
    foreach(include IN LISTS includes)
        message(SEND_ERROR "${file}: ${include} is not a full path into a library that ${LIBRARY} links.")
        set(failed TRUE)
    endforeach()
endforeach()

if(NOT failed)
    file(TOUCH "${STAMP}")
endif()
