# cmake -DIN=<file> -DOUT=<file> -P ZoltEmbed.cmake: writes IN's bytes as a C
# initialiser list ("0x12,0x34,..."), for a build whose assembler has no .incbin.
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}" "${bytes}")
