# Writes a file's bytes as a C++ array (cmake -P, at build time):
#   -DWEJSCIE=file -DWYJSCIE=generated.inc -DNAZWA=ArrayName
# Hex bytes rather than a string literal: any byte goes, on every compiler.
file(READ ${WEJSCIE} szesnastkowo HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bajty "${szesnastkowo}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bajty "${bajty}")
file(WRITE ${WYJSCIE} "// Generated from ${WEJSCIE}; do not edit.\nconstexpr unsigned char ${NAZWA}[] = {\n${bajty}\n};\n")
