"""Whether the two sides of a comparison produced the same result, checked on their warm-up runs.

Text (PDF text layer, page recognition): equal after normalising what the tools lay out
differently, not what they read:
  - pdftotext ends every line with a line feed and every page with a form feed (U+000C), and leaves
    the last page's form feed at the very end; ours trims each page and joins the pages with one
    blank line.
  - the tesseract tool's text output separates blocks with a blank line and ends the page with a form
    feed; ours joins the recognised lines with line feeds and leaves out empty ones.
  So both texts are compared as their lists of lines, form feeds removed, each line stripped of
  trailing white space, blank lines left out. Words, their order, line breaks within a page and
  every character must be the same. Our linked Tesseract and the tool are the same release, so the
  recognised text must be equal too, not merely similar.

Media (split, join, voice filter): every file's duration and size (ffprobe's format figures) within
MEDIA_TOLERANCE of the reference's; a split must give as many chunks, each chunk's duration within
the tolerance (or CHUNK_SLACK_S, for a short last chunk) and the chunks' total size within it. A last
chunk of at most CHUNK_SLACK_S on either side is left out of the count: ffmpeg's segment muxer writes
the one AAC frame beyond 600 s of 48 kHz audio (the encoder's delay) as a chunk of its own.

Scans: the same PNM type, width and height in the header and a size within MEDIA_TOLERANCE.
"""

import difflib
import json
import subprocess
from pathlib import Path

MEDIA_TOLERANCE = 0.02
CHUNK_SLACK_S = 0.05


def text_lines(path):
    text = Path(path).read_text(encoding="utf-8", errors="replace").replace("\f", "\n")
    return [line.rstrip() for line in text.splitlines() if line.strip()]


def first_difference(ours, ref):
    for index, (a, b) in enumerate(zip(ours, ref)):
        if a != b:
            return f"line {index + 1}: ours {a[:60]!r}, reference {b[:60]!r}"
    return f"ours has {len(ours)} lines, the reference {len(ref)}"


def same_text(similarity=False):
    """A check that wants equal text; with similarity, a mismatch also gives how similar the texts are
    (difflib's ratio over the characters, 1.0 when equal), which helps to tell a slip from garbage."""

    def check(case):
        ours = text_lines(case.ours.output)
        ref = text_lines(case.reference.output)
        if not ref:
            return "the reference produced no text"
        if ours == ref:
            case.check_note = f"output: the same text ({len(ours)} lines, {sum(map(len, ours))} characters)"
            return None
        reason = "the texts differ, first at " + first_difference(ours, ref)
        if similarity:
            ratio = difflib.SequenceMatcher(None, "\n".join(ours), "\n".join(ref), autojunk=False).ratio()
            reason += f"; similarity {ratio:.4f}"
        return reason

    return check


def probe(path):
    """Duration in seconds and size in bytes of a media file, by ffprobe."""
    done = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration,size", "-of", "json", str(path)],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise ValueError(f"ffprobe cannot read {path}: {done.stderr.strip()[-200:]}")
    fmt = json.loads(done.stdout).get("format", {})
    return float(fmt.get("duration", "nan")), int(fmt.get("size", Path(path).stat().st_size))


def deviation(a, b):
    return abs(a - b) / b if b else float("inf")


def same_media(ours_file, ref_file):
    """A check of one output file on each side."""

    def check(case):
        try:
            (ours_s, ours_b), (ref_s, ref_b) = probe(ours_file), probe(ref_file)
        except (ValueError, OSError) as error:
            return str(error)
        if deviation(ours_s, ref_s) > MEDIA_TOLERANCE:
            return f"durations differ: ours {ours_s:.2f} s, reference {ref_s:.2f} s"
        if deviation(ours_b, ref_b) > MEDIA_TOLERANCE:
            return f"sizes differ: ours {ours_b} bytes, reference {ref_b} bytes"
        case.check_note = (f"output: {ours_s:.1f} s, {ours_b / 1e6:.2f} MB; the reference's duration "
                           f"{100 * deviation(ours_s, ref_s):.2f} %, size {100 * deviation(ours_b, ref_b):.2f} % apart")
        return None

    return check


def our_chunks(stdout, work_root):
    """The chunks pvx_split wrote: the paths it printed; a build whose pvx_split printed only the count
    left them in the work folder's chunk folder under TMPDIR."""
    printed = [Path(line) for line in Path(stdout).read_text().splitlines() if line.strip()]
    if printed and all(path.is_file() for path in printed):
        return printed
    return sorted(Path(work_root).glob("parlavox-*/*/chunk_*.m4a"))


def without_crumb(chunks):
    """The chunks without a last one of at most CHUNK_SLACK_S: ffmpeg's segment muxer puts the frame the
    encoder's delay adds beyond a whole number of chunks (22 ms of AAC at 48 kHz) into a chunk of its own."""
    if len(chunks) > 1 and probe(chunks[-1])[0] <= CHUNK_SLACK_S:
        return chunks[:-1]
    return chunks


def same_chunks(ref_folder, work_root):
    """A check of a split: the chunks side by side."""

    def check(case):
        ours = our_chunks(case.ours.output, work_root)
        ref = sorted(Path(ref_folder).glob("chunk_*.m4a"))
        if not ours or not ref:
            return f"ours cut {len(ours)} chunks, the reference {len(ref)}"
        try:
            ours, ref = without_crumb(ours), without_crumb(ref)
            if len(ours) != len(ref):
                return f"ours cut {len(ours)} chunks, the reference {len(ref)}"
            probed = [(probe(a), probe(b)) for a, b in zip(ours, ref)]
        except (ValueError, OSError) as error:
            return str(error)
        worst = 0.0
        for index, ((ours_s, _), (ref_s, _)) in enumerate(probed):
            if abs(ours_s - ref_s) > max(MEDIA_TOLERANCE * ref_s, CHUNK_SLACK_S):
                return f"chunk {index}: ours {ours_s:.3f} s, reference {ref_s:.3f} s"
            worst = max(worst, abs(ours_s - ref_s))
        ours_b = sum(b for (_, b), _ in probed)
        ref_b = sum(b for _, (_, b) in probed)
        if deviation(ours_b, ref_b) > MEDIA_TOLERANCE:
            return f"the chunks' sizes differ: ours {ours_b} bytes, reference {ref_b} bytes"
        case.check_note = (f"output: {len(ours)} chunks each, durations at most {1000 * worst:.0f} ms apart, "
                           f"total size {100 * deviation(ours_b, ref_b):.2f} % apart")
        return None

    return check


def pnm_header(path):
    """Type, width, height and maximum value; scanimage puts a comment ("# SANE data follows") among them."""
    with open(path, "rb") as file:
        head = file.read(512)
    text = b"\n".join(line.split(b"#")[0] for line in head.split(b"\n")[:8])
    return [field.decode("ascii", "replace") for field in text.split()[:4]]


def same_scan(ours_file, ref_file):
    def check(case):
        try:
            ours, ref = pnm_header(ours_file), pnm_header(ref_file)
            ours_b, ref_b = Path(ours_file).stat().st_size, Path(ref_file).stat().st_size
        except OSError as error:
            return str(error)
        if ours[:3] != ref[:3]:
            return f"the images differ: ours {' '.join(ours[:3])}, reference {' '.join(ref[:3])}"
        if deviation(ours_b, ref_b) > MEDIA_TOLERANCE:
            return f"sizes differ: ours {ours_b} bytes, reference {ref_b} bytes"
        case.check_note = f"output: {ours[0]} {ours[1]}×{ours[2]} on both sides"
        return None

    return check
