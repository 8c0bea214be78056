# Writes a C++ source that puts the program's version information into the ELF section the about
# box reads back (see app/platform/VersionInfo.h for the record layout).
#
#   zeb_version_block(<output.cpp> LANGUAGE <4 hex digits> CODEPAGE <4 hex digits>
#                     STRINGS <key> <value> [<key> <value> ...])

# Appends the C initialiser of one length-prefixed field holding the given bytes (hex pairs).
function(_zeb_append_field var hex)
  string(LENGTH "${hex}" digits)
  math(EXPR length "${digits} / 2")
  math(EXPR low "${length} % 256" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR high "${length} / 256" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "(..)" "0x\\1, " bytes "${hex}")
  set(${var} "${${var}}${low}, ${high}, ${bytes}\n" PARENT_SCOPE)
endfunction()

# Appends one record: a text key and a value given as hex pairs.
function(_zeb_append_record var key value_hex)
  string(HEX "${key}" key_hex)
  set(fields "${${var}}")
  _zeb_append_field(fields "${key_hex}")
  _zeb_append_field(fields "${value_hex}")
  set(${var} "${fields}" PARENT_SCOPE)
endfunction()

function(zeb_version_block output)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LANGUAGE;CODEPAGE" "STRINGS")
  # The translation pair is stored as two little-endian 16-bit numbers.
  string(SUBSTRING "${ARG_LANGUAGE}" 0 2 lang_high)
  string(SUBSTRING "${ARG_LANGUAGE}" 2 2 lang_low)
  string(SUBSTRING "${ARG_CODEPAGE}" 0 2 page_high)
  string(SUBSTRING "${ARG_CODEPAGE}" 2 2 page_low)
  set(records "")
  _zeb_append_record(records "\\VarFileInfo\\Translation"
                     "${lang_low}${lang_high}${page_low}${page_high}")
  string(TOUPPER "${ARG_LANGUAGE}${ARG_CODEPAGE}" table)
  set(strings ${ARG_STRINGS})
  while(strings)
    list(POP_FRONT strings key value)
    string(HEX "${value}" value_hex)
    _zeb_append_record(records "\\StringFileInfo\\${table}\\${key}" "${value_hex}")
  endwhile()
  set(ZEB_VERSION_RECORDS "${records}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/VersionBlock.cpp.in ${output} @ONLY)
endfunction()
