# Compiles Help.chm: cmake -DSOURCE=help -DWORK=dir -DOUTPUT=Help.chm -DCHMCMD=chmcmd
# -DICONV=iconv -P compile_help.cmake. The texts are written in UTF-8 and go into the help file
# in GBK, the code page of its language; a page or picture that a page names but that is
# missing fails the build.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/images)

file(GLOB texts RELATIVE ${SOURCE}
     ${SOURCE}/*.htm ${SOURCE}/*.css ${SOURCE}/*.hhp ${SOURCE}/*.hhc ${SOURCE}/*.hhk)
foreach(text IN LISTS texts)
  execute_process(COMMAND ${ICONV} -f UTF-8 -t GBK ${SOURCE}/${text}
                  OUTPUT_FILE ${WORK}/${text} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${text}: not UTF-8, or a character that GBK does not have")
  endif()
endforeach()
file(GLOB pictures ${SOURCE}/images/*.png)
file(COPY ${pictures} DESTINATION ${WORK}/images)

execute_process(COMMAND ${CHMCMD} --html-scan Help.hhp WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed OR said MATCHES "Warning|Error|rror:")
  message(FATAL_ERROR "chmcmd:\n${said}")
endif()
file(COPY_FILE ${WORK}/Help.chm ${OUTPUT})
