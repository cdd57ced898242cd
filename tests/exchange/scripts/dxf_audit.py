# Reads a DXF file with ezdxf (Debian package python3-ezdxf), an independent
# DXF library, audits it and prints what it found, one line each:
#   errors <number of audit errors>
#   block <name> <entity type>=<count> ...   (every block, in file order)
#   entities <entity type>=<count> ...       (the model space)
# A file ezdxf cannot read prints "unreadable <reason>" and exits with 1.
import sys
from collections import Counter

import ezdxf


def counts(layout):
    c = Counter(e.dxftype() for e in layout)
    return " ".join(f"{k}={c[k]}" for k in sorted(c))


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as e:
        print("unreadable", str(e).replace("\n", " "))
        return 1
    auditor = doc.audit()
    print("errors", len(auditor.errors))
    for error in auditor.errors:
        print("error", error.message.replace("\n", " "))
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        print("block", block.name, counts(block))
    print("entities", counts(doc.modelspace()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
