"""Writes letter.doc: the smallest Word 97 document antiword reads (an OLE compound file with a
WordDocument stream holding the FIB and the text, and a 1Table stream holding the piece table,
document properties, one section, one font and an empty style sheet).

    python3 make_letter_doc.py letter.doc
"""
import struct, sys
SECT=512
END=0xFFFFFFFE; FREE=0xFFFFFFFF; FATSECT=0xFFFFFFFD; NOSTREAM=0xFFFFFFFF

text = "Első bekezdés\tegy\rMásodik bekezdés & vége\r"
enc = text.encode('utf-16-le')
ccp = len(text)

# WordDocument stream: FIB then text at 0x800
wd = bytearray(4096)
struct.pack_into('<HHHHH', wd, 0, 0xA5EC, 0x00C1, 0x0000, 0x0409, 0)
struct.pack_into('<H', wd, 0x0A, 0x0200)        # fWhichTblStm -> 1Table
struct.pack_into('<H', wd, 0x0C, 0x00BF)        # nFibBack
struct.pack_into('<I', wd, 0x18, 0x800)         # fcMin
struct.pack_into('<I', wd, 0x1C, 0x800 + len(enc))  # fcMac
struct.pack_into('<H', wd, 0x20, 14)            # csw
struct.pack_into('<H', wd, 0x3E, 22)            # clw
struct.pack_into('<I', wd, 0x40, 0x800 + len(enc))  # cbMac
struct.pack_into('<I', wd, 0x4C, ccp)           # ccpText
struct.pack_into('<H', wd, 0x98, 93)            # cfclcb
wd[0x800:0x800+len(enc)] = enc

# 1Table stream: the piece table
tbl = bytearray(4096)
plc = struct.pack('<II', 0, ccp) + struct.pack('<HIH', 0, 0x800, 0)
clx = bytes([2]) + struct.pack('<I', len(plc)) + plc
tbl[0:len(clx)] = clx
struct.pack_into('<I', wd, 0x1A2, 0)            # fcClx
struct.pack_into('<I', wd, 0x1A6, len(clx))     # lcbClx
pos = 0x100
def put(blob, fcoff):
    global pos
    tbl[pos:pos+len(blob)] = blob
    struct.pack_into('<II', wd, fcoff, pos, len(blob))
    pos += (len(blob) + 15) // 16 * 16
# document properties, all defaults
put(bytes(544), 0x192)
# one section over the whole text, no properties
put(struct.pack('<II', 0, ccp) + struct.pack('<HIHI', 0, 0xFFFFFFFF, 0, 0), 0xCA)
# font table: one font
name = 'Arial\0'.encode('utf-16-le')
ffn = bytes([0x26]) + struct.pack('<H', 400) + bytes([0, 0]) + bytes(10) + bytes(24) + name
ffn = bytes([len(ffn)]) + ffn
put(struct.pack('<HH', 1, 0) + ffn, 0x112)
# style sheet: header only
stshi = struct.pack('<HHHHHH', 0, 10, 1, 0, 0, 0) + struct.pack('<HHH', 0, 0, 0)
put(struct.pack('<H', len(stshi)) + stshi, 0xA2)

def direntry(name, typ, left, right, child, start, size):
    n = (name + '\0').encode('utf-16-le')
    e = bytearray(128)
    e[0:len(n)] = n
    struct.pack_into('<HBB', e, 64, len(n), typ, 1)
    struct.pack_into('<III', e, 68, left, right, child)
    struct.pack_into('<II', e, 116, start, size)
    return bytes(e)

dirs = direntry('Root Entry', 5, NOSTREAM, NOSTREAM, 1, END, 0)
dirs += direntry('WordDocument', 2, 2, NOSTREAM, NOSTREAM, 0, len(wd))
dirs += direntry('1Table', 2, NOSTREAM, NOSTREAM, NOSTREAM, 8, len(tbl))
dirs += direntry('', 0, NOSTREAM, NOSTREAM, NOSTREAM, 0, 0)

fat = [FREE]*128
for i in range(0, 7): fat[i] = i+1
fat[7] = END
for i in range(8, 15): fat[i] = i+1
fat[15] = END
fat[16] = END
fat[17] = FATSECT
fatb = struct.pack('<128I', *fat)

hdr = bytearray(512)
hdr[0:8] = bytes.fromhex('D0CF11E0A1B11AE1')
struct.pack_into('<HHHHH', hdr, 0x18, 0x3E, 3, 0xFFFE, 9, 6)
struct.pack_into('<I', hdr, 0x2C, 1)      # FAT sectors
struct.pack_into('<I', hdr, 0x30, 16)     # first dir sector
struct.pack_into('<I', hdr, 0x38, 4096)   # mini cutoff
struct.pack_into('<I', hdr, 0x3C, END)
struct.pack_into('<I', hdr, 0x40, 0)
struct.pack_into('<I', hdr, 0x44, END)
struct.pack_into('<I', hdr, 0x48, 0)
difat = [17] + [FREE]*108
struct.pack_into('<109I', hdr, 0x4C, *difat)

out = bytes(hdr) + bytes(wd) + bytes(tbl) + dirs + fatb
open(sys.argv[1], 'wb').write(out)
