#pragma once
// Paints prepared pages with QPainter, making once what repeats from item to item: each
// picture is decoded once, by the shared bytes it comes from (so a logo on every page is the
// same image, which a PDF embeds once); each font is made once; and each text is fitted to
// its box once (labels and many values repeat page after page). One painter per device:
// what fits depends on the device's resolution.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include <QFont>
#include <QImage>
#include <QString>

#include "platform/report/prepared_report.h"

class QPainter;

namespace zd::report {

class ItemPainter {
public:
    // Paints every item of page on an active painter whose device is the page.
    void paint(QPainter& painter, const PreparedPage& page);

private:
    void paintItem(QPainter& painter, const PreparedItem& item, double dotsPerMm);
    void paintText(QPainter& painter, const PreparedItem& item, const QRectF& rect,
                   double dotsPerMm);
    const QImage& image(const std::shared_ptr<const std::string>& bytes);
    const QFont& font(const std::string& key, const FontSpec& style);

    std::unordered_map<const std::string*, std::pair<std::shared_ptr<const std::string>, QImage>>
        images_;
    std::unordered_map<std::string, QFont> fonts_;
    std::unordered_map<std::string, QString> fitted_;  // by font, box and text
    const QFont* fontSet_ = nullptr;                   // on the painter, within a page
    std::string key_;                                  // reused for every lookup
};

}  // namespace zd::report
