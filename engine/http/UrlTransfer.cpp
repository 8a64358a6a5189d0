#include "engine/http/UrlTransfer.h"

namespace tw {

std::shared_ptr<UrlTransfer> UrlTransfer::Start(const std::string& url) {
    std::shared_ptr<UrlTransfer> t(new UrlTransfer());
    t->_request = WebRequest::Get(url);
    UrlTransfer* raw = t.get();  // the request lives inside the transfer: it can't outlive it
    t->_request->OnProgress([raw](float p) {
        if (p < 1.0f) raw->SetProgress(p);
    });
    t->_request->OnCompleted([raw] { raw->Complete(); });
    t->_request->Send();
    return t;
}

}  // namespace tw
