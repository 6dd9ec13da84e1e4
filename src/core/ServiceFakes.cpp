#include "core/ServiceFakes.h"

void ServiceFakes::add(std::string service, Handler handler) {
    handlers_[std::move(service)] = std::move(handler);
}

void ServiceFakes::remove(std::string_view service) {
    if (auto it = handlers_.find(service); it != handlers_.end()) handlers_.erase(it);
}

bool ServiceFakes::apply(std::string_view service, const std::vector<std::string>& args,
                         std::string& error) const {
    auto it = handlers_.find(service);
    if (it == handlers_.end()) {
        error = "no fake for service '" + std::string(service) + "'";
        return false;
    }
    return it->second(args, error);
}
