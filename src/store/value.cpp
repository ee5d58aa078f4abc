#include "store/value.h"

namespace holvane::store {

void Value::setText(std::string_view t)
{
    if (auto *s = std::get_if<std::string>(&m_v))
        s->assign(t.data(), t.size());
    else
        m_v.emplace<std::string>(t);
}

void Value::setBytes(std::string_view b)
{
    if (auto *held = std::get_if<Bytes>(&m_v))
        held->data.assign(b.data(), b.size());
    else
        m_v.emplace<Bytes>(Bytes { std::string(b) });
}

} // namespace holvane::store
