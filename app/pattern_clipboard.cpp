#include "app/pattern_clipboard.h"

#include <QMimeData>

#include <fstream>
#include <system_error>
#include <vector>

#include "app/design_file.h"
#include "model/curves/curve_settings.h"
#include "model/style.h"
#include "model/style_file_stream.h"
#include "platform/archive.h"
#include "platform/data_root.h"

std::filesystem::path ClipboardFilePath() { return qmkvt::DataRoot() / kClipboardFileName; }

QByteArray EncodeClipboardPath(const std::string& path) {
    if (path.empty() || path.size() >= static_cast<std::size_t>(kClipboardPathBlock)) return {};
    QByteArray block(kClipboardPathBlock, '\0');
    std::copy(path.begin(), path.end(), block.begin());
    return block;
}

std::optional<std::string> DecodeClipboardPath(const QByteArray& block) {
    if (block.size() != kClipboardPathBlock) return std::nullopt;
    const qsizetype end = block.indexOf('\0');
    if (end <= 0) return std::nullopt;
    return std::string(block.constData(), static_cast<std::size_t>(end));
}

std::unique_ptr<CGStyle> ReadCheckedDesignFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec) || ec) return nullptr;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxClipboardFileBytes || !IsCompleteDesignFile(file)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return nullptr;
    auto style = std::make_unique<CGStyle>();
    CArchive ar(bytes.data(), bytes.size());
    if (ReadStyleStream(*style, ar) != 1) {
        ForgetStyleErrors(style.get());
        return nullptr;
    }
    return style;
}

std::optional<std::string> ClipboardPatternPath(const QMimeData* data) {
    if (!data || !data->hasFormat(kPatternClipboardFormat)) return std::nullopt;
    return DecodeClipboardPath(data->data(kPatternClipboardFormat));
}
