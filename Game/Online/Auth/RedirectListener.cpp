// Decides which browser request ends a sign-in, by its state, and which half-sent connections are kept; see
// RedirectListener.h.
#include "Game/Online/Auth/RedirectListener.h"

#include "Platform/Core/Log.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/read_until.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <charconv>
#include <list>
#include <vector>

namespace ZEVO::Tolvane::Auth {
namespace {

using Tcp = asio::ip::tcp;

constexpr std::string_view Page = "<html><body>Please return to the app.</body></html>";
constexpr std::string_view EndOfHead = "\r\n\r\n";

RedirectListener::Query QueryOf(std::string_view request)
{
    // "GET /?code=...&state=... HTTP/1.1"
    const std::string_view target = request.substr(0, request.find("\r\n"));
    const std::size_t start = target.find('?');
    const std::size_t end = target.rfind(' ');
    return start == target.npos || end == target.npos || end < start
               ? RedirectListener::Query{}
               : ParseQuery(target.substr(start + 1, end - start - 1));
}

std::string Decode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int value = 0;
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr == text.data() + i + 3) {
            decoded += static_cast<char>(value);
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

} // namespace

std::map<std::string, std::string> ParseQuery(std::string_view query)
{
    std::map<std::string, std::string> parameters;
    while (!query.empty()) {
        const std::string_view pair = query.substr(0, query.find('&'));
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        const std::size_t equals = pair.find('=');
        parameters.emplace(Decode(pair.substr(0, equals)), equals == pair.npos ? "" : Decode(pair.substr(equals + 1)));
    }
    return parameters;
}

struct RedirectListener::Socket {
    /// One connection from the browser. A browser may open more than the one that carries its request, and leave the
    /// others idle, so each is read on its own.
    struct Browser {
        explicit Browser(asio::io_context& context) : Stream(context) {}

        Tcp::socket Stream;
        std::string Request;
        std::string Reply;
        bool Reading = false;
    };

    /// More connections than a browser opens are no browser's: the oldest that has not sent its request goes, so that
    /// whoever opens many and sends nothing holds no more of this program's files than this.
    static constexpr std::ptrdiff_t MaxReading = 16;

    explicit Socket(std::function<bool(const Query&)> isTheRedirect) : IsTheRedirect(std::move(isTheRedirect)) {}

    std::function<bool(const Query&)> IsTheRedirect;
    asio::io_context Context;
    std::list<Tcp::acceptor> Acceptors;
    // Those whose last accept failed, as it does while the program has no file to spare; tried again at the next poll,
    // since at once they would fail again and again and the poll never end.
    std::vector<Tcp::acceptor*> AcceptLater;
    // Kept until the listener goes, since a closed connection's handler still runs once.
    std::list<Browser> Browsers;
    std::optional<Query> Taken;
    bool Answering = false;
    bool Answered = false;

    void Listen(const Tcp::endpoint& endpoint)
    {
        Tcp::acceptor& acceptor = Acceptors.emplace_back(Context);
        acceptor.open(endpoint.protocol());
        // The last sign-in's connections may linger on the port; no one else can listen on it even so.
        acceptor.set_option(Tcp::acceptor::reuse_address(true));
        if (endpoint.protocol() == Tcp::v6())
            acceptor.set_option(asio::ip::v6_only(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        Accept(acceptor);
    }

    void Accept(Tcp::acceptor& acceptor)
    {
        Browser& browser = Browsers.emplace_back(Context);
        acceptor.async_accept(browser.Stream, [this, &acceptor, &browser](std::error_code error) {
            if (Answering)
                return;
            if (error) {
                Forget(browser);
                return AcceptLater.push_back(&acceptor);
            }
            Read(browser);
            Accept(acceptor);
        });
    }

    void Read(Browser& browser)
    {
        browser.Reading = true;
        if (std::ranges::count(Browsers, true, &Browser::Reading) > MaxReading) {
            // Its handler forgets it.
            const auto oldest = std::ranges::find(Browsers, true, &Browser::Reading);
            std::error_code ignored;
            oldest->Stream.close(ignored);
            oldest->Reading = false;
        }
        asio::async_read_until(browser.Stream, asio::dynamic_buffer(browser.Request, MaxRequestSize), EndOfHead,
                               [this, &browser](std::error_code failed, std::size_t) {
                                   if (Answering)
                                       return;
                                   // A connection that ends before its request is whole is forgotten with
                                   // what it sent: nothing else waits on it.
                                   browser.Reading = false;
                                   if (failed)
                                       return Forget(browser);
                                   Answer(browser);
                               });
    }

    void Forget(Browser& browser)
    {
        Browsers.remove_if([&](const Browser& other) { return &other == &browser; });
    }

    void Answer(Browser& browser)
    {
        std::optional<RedirectListener::Answer> answer = AnswerRequest(browser.Request, IsTheRedirect);
        browser.Reply = std::move(answer->Reply);
        if (!answer->Redirect) {
            // Nothing else waits on it then, so it goes at once: whoever knocks again and again costs nothing.
            asio::async_write(browser.Stream, asio::buffer(browser.Reply),
                              [this, &browser](std::error_code, std::size_t) { Forget(browser); });
            return;
        }
        Answering = true;
        Taken = std::move(answer->Redirect);
        asio::async_write(browser.Stream, asio::buffer(browser.Reply), [this](std::error_code, std::size_t) {
            std::error_code ignored;
            for (Browser& each : Browsers)
                each.Stream.close(ignored);
            for (Tcp::acceptor& acceptor : Acceptors)
                acceptor.close(ignored);
            Answered = true;
            Platform::Log::Info("Http listener closed");
        });
    }
};

std::optional<RedirectListener::Answer>
RedirectListener::AnswerRequest(std::string_view received, const std::function<bool(const Query&)>& isTheRedirect)
{
    const std::size_t end = received.find(EndOfHead);
    if (end == std::string_view::npos)
        return std::nullopt;
    Query query = QueryOf(received.substr(0, end));
    if (!isTheRedirect(query))
        return Answer{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", std::nullopt};
    return Answer{"HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                      std::to_string(Page.size()) + "\r\nConnection: close\r\n\r\n" + std::string(Page),
                  std::move(query)};
}

RedirectListener::RedirectListener(int port, bool bothFamilies, std::function<bool(const Query&)> isTheRedirect)
    : m_socket(std::make_unique<Socket>(std::move(isTheRedirect)))
{
    const auto number = static_cast<std::uint16_t>(port);
    m_socket->Listen({asio::ip::address_v4::loopback(), number});
    if (!bothFamilies)
        return;
    try {
        m_socket->Listen({asio::ip::address_v6::loopback(), number});
    } catch (const std::system_error& error) {
        // A machine without IPv6 has no ::1 that anyone could take.
        if (error.code() != std::errc::address_family_not_supported && error.code() != std::errc::address_not_available)
            throw;
        m_socket->Acceptors.pop_back();
    }
}

RedirectListener::~RedirectListener() = default;

std::optional<RedirectListener::Query> RedirectListener::Poll()
{
    m_socket->Context.poll();
    if (!m_socket->Answering) {
        for (Tcp::acceptor* acceptor : std::exchange(m_socket->AcceptLater, {}))
            m_socket->Accept(*acceptor);
    }
    return m_socket->Answered ? m_socket->Taken : std::nullopt;
}

} // namespace ZEVO::Tolvane::Auth
