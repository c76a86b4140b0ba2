#!/usr/bin/env bash
# Installs the Debian packages Parlavox builds, runs and tests with.
# Only what is missing is installed; apt-get update runs only when something must be.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # faster rebuilds and links
  ccache mold lld
  # Qt 6.4 and QCoro
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-svg-dev qt6-multimedia-dev qt6-httpserver-dev
  qt6-qpa-plugins qt6-image-formats-plugins libqt6svg6 libgl-dev
  # Qt's own texts (dialog buttons, file dialogs) in the interface language
  qt6-translations-l10n
  # fontconfig: the start reads the font configuration on a thread of its own
  libfontconfig-dev
  qcoro-qt6-dev
  # storage, compression, documents
  libsqlite3-dev zlib1g-dev libzip-dev libpoppler-qt6-dev antiword unrtf
  # OCR and scanners
  libtesseract-dev tesseract-ocr-hun tesseract-ocr-eng tesseract-ocr-deu tesseract-ocr-pol tesseract-ocr-rus
  libsane-dev libsane1 sane-utils
  # HEIC and HEIF pictures (libheif1 decodes through libde265 and writes through x265)
  libheif-dev
  # audio and video
  libavformat-dev libavcodec-dev libavfilter-dev libswresample-dev libavutil-dev
  # video links: yt-dlp extracts the audio with the ffmpeg tool (optional when running the application;
  # the tests use a stand-in script)
  yt-dlp ffmpeg
  # keychain, calendar, language, locale data
  qtkeychain-qt6-dev libical-dev libcld2-dev libicu-dev
  # QtKeychain loads libsecret at run time to reach the Secret Service
  libsecret-1-0
  # desktop integration
  fprintd breeze-icon-theme fonts-liberation fonts-noto-color-emoji
  # playback and capture: Qt Multimedia plays and PulseAudio's client library captures, both over the
  # PulseAudio protocol (pactl for the tests; the capture test records from module-sine-source of the
  # pulseaudio package)
  libpulse-dev pulseaudio-utils
  # tests and benchmarks
  gnome-keyring dbus dbus-x11 xvfb xauth libbenchmark-dev unzip
  # libFuzzer targets of tests/fuzz (built by hand, not by the presets)
  clang libclang-rt-14-dev
  # reference tools the benchmarks compare against
  poppler-utils tesseract-ocr
)

# The tests play into a private PulseAudio null sink. A desktop that runs PipeWire's PulseAudio
# service already has a server (scripts/test loads the null sink there), and installing the
# PulseAudio daemon beside it would make the two fight over the user's sound.
pipewire_pulse=$(dpkg-query -W -f='${db:Status-Status}' pipewire-pulse 2>/dev/null || true)
if [ "$pipewire_pulse" != "installed" ]; then
  packages+=(pulseaudio)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
