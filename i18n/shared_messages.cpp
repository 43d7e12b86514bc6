/*
 * Copies nine language-table lines into SharedMessages positionally, in the struct's field order.
 */
#include "i18n/shared_messages.h"

namespace ol {

SharedMessages SharedMessagesFrom(const LanguageTable& t) {
  return {t.line(25),  t.line(166), t.line(167), t.line(168), t.line(181),
          t.line(182), t.line(123), t.line(124), t.line(77)};
}

}  // namespace ol
